#include "game/events/cFairEventContent.h"

#include "app/GameController.h"
#include "data/PlayerData.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr auto kRewardReason = "fair_win";
constexpr int64_t kCheatSecondsLeft = 15;

int64_t serverTime() { return cServerSettings::GetInstance()->GetServerTime(); }

bool isMapShown() { return GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning(); }

}  // namespace

void cFairEventContent::ParseSettings(const std::string& text) {
    started = false;
    Reset();
    const Json settings = Json::parse(text).value_or(Json());
    if (!settings["m"].isString() || !settings["t"].isInt64() || !settings["r"].isArray()) return;
    mapPrefix = settings["m"].asString();
    duration = settings["t"].asInt64();
    for (const Json& entry : settings["r"].elements()) {
        if (!entry["t"].isString() || !entry["c"].isInt64() || entry["c"].asInt64() < 0) continue;
        rewards.items.push_back(std::make_unique<Item>());
        rewards.items.back()->load(entry);
    }
}

void cFairEventContent::Reset() {
    mapPrefix.clear();
    panelName.clear();
    duration = startTime = endTime = 0;
    rewards.items.clear();
    levelsToPass = levelsPassed = 0;
}

void cFairEventContent::ResetProgress() {
    levelsPassed = 0;
    startWindowShown = rewarded = completed = false;
}

void cFairEventContent::ParseProgress(const Json& json) {
    if (!json["is_rew"].isBool() || !json["compl"].isBool() || !json["start_wnd"].isBool() || !json["t_s"].isInt64()) {
        return;
    }
    rewarded = json["is_rew"].asBool();
    startTime = json["t_s"].asInt64();
    completed = json["compl"].asBool();
    startWindowShown = json["start_wnd"].asBool();
    if (duration >= 0) endTime = startTime + duration;
    started = true;
    CalcLevelsToPass();
}

Json cFairEventContent::getProgressJson() const {
    return Json::object(
        {{"is_rew", rewarded}, {"compl", completed}, {"start_wnd", startWindowShown}, {"t_s", startTime}});
}

void cFairEventContent::Start() {
    const int64_t now = serverTime();
    if (now <= 0) return;
    if (duration >= 0) {
        startTime = now;
        endTime = now + duration;
    }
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
    if (!started || rewarded || !CanReward()) return;
    for (const auto& item : rewards.items) item->apply(kRewardReason, false);
    rewarded = true;
}

bool cFairEventContent::IsTimerFinished() const { return started && duration >= 0 && serverTime() >= endTime; }

void cFairEventContent::CalcLevelsToPass() {
    const LocationsController* locations = LocationsController::getInstance();
    levelsToPass = static_cast<int16_t>(locations->GetCountLevelsWithoutBlockers(mapPrefix));
    levelsPassed = static_cast<int16_t>(locations->getCountCompleteLevelsWithoutBlockers(mapPrefix));
}

bool cFairEventContent::IsProgressCompleted() const {
    return started && levelsToPass > 0 && levelsPassed >= levelsToPass;
}

bool cFairEventContent::CanReward() {
    if (!started || completed || rewarded) return false;
    CalcLevelsToPass();
    return IsProgressCompleted();
}

int64_t cFairEventContent::GetTimeLeftToComplete(int64_t now) const {
    if (now <= 0 || !started || duration < 0) return 0;
    return endTime - now;
}

void cFairEventContent::startAnimation() {
    if (!std::exchange(startAnimationPending, false)) return;
    if (GlobalMap* map = GlobalMap::getMapInstance()) map->AnimateStartFairIcon(mapPrefix);
}

void cFairEventContent::cheatEndTime() {
    endTime = serverTime() + kCheatSecondsLeft;
    startTime = endTime - duration;
}
