/*
 * Keeps the state of one fair: its settings, its clock and the count of its map's levels that are
 * passed. ParseSettings fills the definition, then Start opens a new run or ParseProgress restores
 * a saved one. The prize has to be paid before Complete, because CanReward refuses a completed
 * fair. Level counts are not saved but taken anew from LocationsController.
 */
#include "game/events/cFairEventContent.h"

#include "app/GameController.h"
#include "data/PlayerData.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"

using namespace engine;

namespace {

constexpr auto kRewardReason = "fair_win";

bool isMapShown() { return GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning(); }

}  // namespace

void cFairEventContent::ParseSettings(const std::string& text) {
    started = false;
    // Old settings go before the new ones are checked, so a rejected text leaves an empty prefix,
    // zero duration and no prizes.
    Reset();
    const Json settings = Json::parse(text).value_or(Json());
    if (!settings["m"].isString() || !settings["t"].isInt64() || !settings["r"].isArray()) return;
    mapPrefix = settings["m"].asString();
    clock.duration = settings["t"].asInt64();
    for (const Json& entry : settings["r"].elements()) {
        // A malformed prize is skipped on its own and the others still load; a count of 0 is
        // accepted.
        if (!entry["t"].isString() || !entry["c"].isInt64() || entry["c"].asInt64() < 0) continue;
        rewards.items.push_back(std::make_unique<Item>());
        rewards.items.back()->load(entry);
    }
}

void cFairEventContent::Reset() {
    mapPrefix.clear();
    panelName.clear();
    clock = {.duration = 0, .start = 0, .end = 0};
    rewards.items.clear();
    levelsToPass = levelsPassed = 0;
}

void cFairEventContent::ResetProgress() {
    levelsPassed = 0;
    startWindowShown = rewarded = completed = false;
}

void cFairEventContent::ParseProgress(const Json& json) {
    // All four fields are checked before any is written, so a bad object changes nothing.
    if (!json["is_rew"].isBool() || !json["compl"].isBool() || !json["start_wnd"].isBool() || !json["t_s"].isInt64()) {
        return;
    }
    rewarded = json["is_rew"].asBool();
    clock.restore(json);
    completed = json["compl"].asBool();
    startWindowShown = json["start_wnd"].asBool();
    started = true;
    CalcLevelsToPass();
}

Json cFairEventContent::getProgressJson() const {
    return Json::object(
        {{"is_rew", rewarded}, {"compl", completed}, {"start_wnd", startWindowShown}, {"t_s", clock.start}});
}

void cFairEventContent::Start() {
    if (!clock.begin()) return;
    // Wiped before the count below, or levels passed in an earlier run would count towards this
    // one.
    if (!mapPrefix.empty()) PlayerData::getInstance()->deleteLevels(mapPrefix);
    CalcLevelsToPass();
    started = true;
    if (isMapShown()) startAnimationPending = true;
}

void cFairEventContent::Complete() {
    if (!started || completed) return;
    completed = true;
    if (isMapShown()) GlobalMap::getMapInstance()->AnimateCompleteFairIcon(mapPrefix);
    if (!mapPrefix.empty()) PlayerData::getInstance()->deleteLevels(mapPrefix);
    events().dispatch("fair_completed");
}

void cFairEventContent::Reward() {
    // CanReward recounts the levels, so the prize depends on current records; the flag set below
    // stops a second payment.
    if (!started || rewarded || !CanReward()) return;
    for (const auto& item : rewards.items) item->apply(kRewardReason, false);
    rewarded = true;
}

bool cFairEventContent::IsTimerFinished() const { return started && clock.duration >= 0 && clock.isOver(); }

void cFairEventContent::CalcLevelsToPass() {
    const LocationsController* locations = LocationsController::getInstance();
    levelsToPass = static_cast<int16_t>(locations->GetCountLevelsWithoutBlockers(mapPrefix));
    levelsPassed = static_cast<int16_t>(locations->getCountCompleteLevelsWithoutBlockers(mapPrefix));
}

bool cFairEventContent::IsProgressCompleted() const {
    // Without the check for more than 0, a map with no levels would pass as 0 >= 0. With 5 levels,
    // 4 passed is not enough and 5 is.
    return started && levelsToPass > 0 && levelsPassed >= levelsToPass;
}

bool cFairEventContent::CanReward() {
    if (!started || completed || rewarded) return false;
    CalcLevelsToPass();
    return IsProgressCompleted();
}

int64_t cFairEventContent::GetTimeLeftToComplete(int64_t now) const { return clock.timeLeft(now, started); }

void cFairEventContent::startAnimation() {
    // The request is used up even when there is no map to animate.
    if (!std::exchange(startAnimationPending, false)) return;
    if (GlobalMap* map = GlobalMap::getMapInstance()) map->AnimateStartFairIcon(mapPrefix);
}

void cFairEventContent::cheatEndTime() { clock.endSoon(); }
