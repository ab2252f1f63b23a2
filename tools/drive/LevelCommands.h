// What the driver knows about levels.
#pragma once

#include "tools/drive/Commands.h"

/// Adds `level`, `shoot` and `autoplay`.
void addLevelCommands(Commands& commands, Driver& driver);
/// Steps until the level takes a shot.
void untilReady(Driver& driver);
/// The `level` member of `state`: null outside a level.
engine::Json levelState();
