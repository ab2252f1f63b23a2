// What the driver knows about the tutorial screens.
#pragma once

#include "tools/drive/Commands.h"

/// Adds `tutor`.
void addTutorCommands(Commands& commands);
/// `expect hole NAME at NODE [TOLERANCE]`: fails unless a hole of that name of the shown screen has its centre within
/// TOLERANCE design units of the node's centre.
void expectHole(const Arguments& arguments);
/// `expect card clear`: fails unless the shown screen's card meets none of its holes, none of the nodes it keeps clear
/// of and none of its hands, and the card and the hands lie on screen, the hands off what is kept clear too.
void expectCardClear(const Arguments& arguments);
/// A box in the world as the driver answers it: `left`, `bottom`, `right`, `top`.
engine::Json boxJson(const engine::Rect& box);
