#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "shooter/field/LevelData.h"

/// Finds and reads level files. It knows nothing of the player: the caller passes the losses in and strikes out
/// what has been seen already.
namespace level_file {

/// What the configuration says where a level says nothing.
struct Defaults {
    float pearl_score_bonus = 0;
    float pearl_star_bonus = 0;
    int lossesForEasier = 0;
};

std::string path(int number, const std::string& mapPrefix);
std::string easierPath(int number, const std::string& mapPrefix);
std::string backgroundPath(int number, const std::string& mapPrefix);
std::string colorStripPath(int number, const std::string& mapPrefix);

/// A cell written as "column,row"; (0, 0) for any other text.
Cell parseCell(std::string_view text);

/// Reads the "level" object of a file; none when it names no mode. `bonuses` holds what the level unlocks. Numbers
/// that no level can use are held to the nearest that it can, and logged with the file's name.
std::optional<LevelData> parse(const engine::Json& level, int number, const Defaults& defaults,
                               std::string_view file = "level");

/// The level's own file, its easier variant after enough losses, or the fallback; none when nothing can be read.
std::optional<LevelData> load(int number, const std::string& mapPrefix, int losses, const Defaults& defaults);

}  // namespace level_file
