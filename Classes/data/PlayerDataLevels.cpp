/*
 * Keeps the level records of the main map and of the other maps, and loads each from the device's
 * store when it is first asked for. Results enter through storeLevelResult, which saves, publishes
 * and redraws only on a better score. Blockers are records of the main map too: helpers or hard
 * levels are collected in them, and the third one opens the blocker by storing a result for it.
 */
#include "app/GameController.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "social/SocialManager.h"
#include "social/playfab/cAsyncCommands.h"

using namespace engine;

namespace {

// Friends, or hard levels, that it takes to open a blocker.
constexpr size_t kHelpsToUnlock = 3;

}  // namespace

PlayerData::Levels& PlayerData::getLevelsByPrefix(const std::string& prefix) {
    // An unknown prefix gets an empty table on the spot, so even a lookup can add a map to
    // prefixLevels.
    return prefix.empty() ? mainLevels : prefixLevels[prefix];
}

LevelSave* PlayerData::getLevel(int level, const std::string& prefix) {
    // The record is built only if the table lacks it, and the store is read just that once. The
    // pointer returned is never null, but it dies when deleteLevels or resetBonusLevels clears the
    // table.
    const auto [entry, isNew] = getLevelsByPrefix(prefix).try_emplace(level, level, prefix);
    LevelSave& record = entry->second;
    if (isNew) record.deserialize(getKey(record.GetStringId()));
    return &record;
}

LevelResult PlayerData::getLevelResult(int level, const std::string& prefix) {
    const LevelSave* record = getLevel(level, prefix);
    return {record->score, record->star};
}

void PlayerData::storeLevelResult(int level, const std::string& prefix, LevelResult result, bool updateMarker,
                                  bool toServer) {
    lastLevelScore = result.score;
    lastLevelStars = result.stars;
    LevelSave* record = getLevel(level, prefix);
    // The score alone decides: a repeat of 500 points changes nothing, even with more stars.
    if (record->score >= result.score) return;

    record->setScore(result.score);
    record->setStar(result.stars);
    if (toServer) {
        SaveProgress(SAVE_LEVELS, true, false);
        cAsyncCommands::GetInstance()->SaveLevelsProgressForFriendsMap(getAllScores(""));
    }
    if (updateMarker) {
        if (LevelMarker* marker = LocationsController::getInstance()->getMarkerByLabelId(level, prefix)) {
            marker->updateProgressData();
        }
        events().dispatch("update_lvl", level);
    }
}

void PlayerData::storeLevelRewardedAD(int level, const std::string& prefix) {
    getLevel(level, prefix)->setRewardAd(true);
}

std::vector<int> PlayerData::getAllScores(const std::string& prefix) {
    std::vector<int> scores;
    // Stops at the first level without a score, so index 0 is level 1 and no gaps occur: scores of
    // 300, 200, 0, 500 give {300, 200}. An opened blocker has score 1 and does not end the run.
    for (int level = 1; getLevel(level, prefix)->score > 0; ++level) scores.push_back(getLevel(level, prefix)->score);
    return scores;
}

std::vector<std::string> PlayerData::checkUsedUnlock(int level) {
    std::vector<std::string> helpers = getLevel(level)->unlock_user_key;
    // Cuts a longer list to its first three keys and pads a shorter one with empty strings, which
    // the next line removes again.
    helpers.resize(kHelpsToUnlock);
    std::erase(helpers, "");
    return helpers;
}

bool PlayerData::useUnlock(int level, const std::string& key) {
    const std::vector<std::string> helpers = checkUsedUnlock(level);
    if (key.empty() || helpers.size() == kHelpsToUnlock || std::ranges::count(helpers, key) > 0) return false;

    getLevel(level)->addUserKey(key);
    // The helpers were counted before this key was added, hence the 1: with two stored, the third
    // opens the blocker.
    if (helpers.size() + 1 == kHelpsToUnlock) completeBlocker(level, "Content_Lock_Friends");
    return true;
}

bool PlayerData::useHardLevel(int level, int hardLevel) {
    const PaywallParam* paywall = ContentController::getInstance()->getPaywallParam(level);
    if (!paywall || paywall->getPaywallType() != PaywallType::HardLevels) return false;

    LevelSave* record = getLevel(level);
    const std::string name = std::to_string(hardLevel);
    const bool counts = record->complete_hard_levels.size() < kHelpsToUnlock && !record->checkHardLevel(name);
    if (counts) record->addHardLevel(name);
    // Checked even when this call added nothing. Completing a blocker twice leaves its record
    // alone, as a score of 1 does not beat 1.
    if (record->complete_hard_levels.size() >= kHelpsToUnlock) {
        completeBlocker(level, "Content_Lock_Complete_Hard_Levels");
    }
    return counts;
}

void PlayerData::completeBlocker(int level, const std::string& analyticsEvent) {
    storeLevelResult(level, "", {.score = 1, .stars = 1}, true, true);
    SocialManager::getInstance()->logEventWithMapParam(
        analyticsEvent,
        {{"level", PlayerInventory::GetLevelNameForAnalytics(level)}, {"count", std::to_string(kHelpsToUnlock)}},
        "all");
}

void PlayerData::deleteLevels(const std::string& prefix) {
    Levels& levels = getLevelsByPrefix(prefix);
    // The stored keys have to go before the table does, or getLevel would load the old progress
    // again.
    for (auto& [number, record] : levels) record.reset();
    levels.clear();
    LocationsController::getInstance()->updateLevels(prefix);
}

void PlayerData::resetBonusLevels() {
    for (auto& [prefix, levels] : prefixLevels) {
        for (auto& [number, record] : levels) record.reset();
    }
    prefixLevels.clear();
}

int PlayerData::GetLevelPassedCount(bool mainMap) {
    const std::string prefix = mainMap ? "" : GameController::getInstance()->mapPrefix;
    return LocationsController::getInstance()->getCountCompleteLevelsWithoutBlockers(prefix);
}
