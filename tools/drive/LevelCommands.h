// What the driver knows about levels.
#pragma once

#include "tools/drive/Commands.h"

class ShooterGame;
class ShooterSceneLoadingParams;

/// Adds `level`, `shoot`, `soak` and `autoplay`.
void addLevelCommands(Commands& commands, Driver& driver);
/// Null outside a level.
ShooterGame* runningField();
bool isComicPlaying();
/// From anywhere, starts the switch to a level. That takes steps, so the caller holds the parameters.
void switchToLevel(Driver& driver, ShooterSceneLoadingParams& params, const std::string& mapPrefix = "");
/// Where a touch aims the cannon at that angle.
engine::Vec2 thumbFor(const ShooterGame& game, float degrees);
/// Steps until the level takes a shot.
void untilReady(Driver& driver);
/// The `level` member of `state`: null outside a level.
engine::Json levelState();
