/*
 * Builds the texts and the picture path by which popups present a level. Both mode enums are cast
 * to an index into one table of keys.
 */
#include "Window/LevelTexts.h"

#include "data/LocalizationData.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/LevelData.h"

namespace {

/// A marker and a level file count their modes alike.
std::string modeNameAt(size_t index) {
    constexpr std::array kKeys{"mode_name_clear_top", "mode_name_save_animals", "mode_name_kill_boss",
                               "mode_name_beat_devi"};
    // An index past the end takes the last key: 4 gives "mode_name_beat_devi", just as 3 does.
    return LocalizationData::getLocStr(kKeys[std::min(index, kKeys.size() - 1)]);
}

}  // namespace

std::string levelTitle(int level) { return LocalizationData::getLocStr("level") + " " + std::to_string(level); }

std::string modeName(GameMode mode) { return modeNameAt(static_cast<size_t>(mode)); }

std::string modeName(LevelMode mode) { return modeNameAt(static_cast<size_t>(mode)); }

// The model is padded to two digits, so model 3 gives "popups/goal_boss_03.png".
std::string bossEmblem(int bossId) { return engine::format("popups/goal_boss_%02i.png", BossBall::modelOf(bossId)); }
