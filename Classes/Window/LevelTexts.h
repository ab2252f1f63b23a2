// How the popups around a level name it.
#pragma once

#include <string>

#include "map/GameMode.h"

enum class LevelMode;

/// "Level 12".
std::string levelTitle(int level);
/// The goal of a level in a few words.
std::string modeName(GameMode mode);
std::string modeName(LevelMode mode);
/// The picture of the boss of that id of the level files, as the goal of its level.
std::string bossEmblem(int bossId);
