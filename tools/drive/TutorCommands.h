// What the driver knows about the tutorial screens.
#pragma once

#include "tools/drive/Commands.h"

/// Adds `tutor`.
void addTutorCommands(Commands& commands);
/// `expect hole NAME at NODE [TOLERANCE]`: fails unless a hole of that name of the shown screen has its centre within
/// TOLERANCE design units of the node's centre.
void expectHole(const Arguments& arguments);
