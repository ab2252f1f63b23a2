// The combo and reset parts of a running event.
#include "app/GameController.h"
#include "game/events/ActiveComboEventContent.h"
#include "game/events/ActiveResetEventContent.h"
#include "game/events/EventContent.h"
#include "game/events/EventsController.h"
#include "map/GlobalMap.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int64_t kCheatSecondsLeft = 15;

int64_t serverTime() { return cServerSettings::GetInstance()->GetServerTime(); }

int64_t timeLeft(int64_t now, bool started, int64_t duration, int64_t end) {
    if (now <= 0 || !started || duration < 0) return 0;
    return end - now;
}

/// Reads the start time of a stored part; the end follows from the duration.
void readStart(const Json& json, int64_t duration, int64_t& start, int64_t& end) {
    start = json["t_s"].asInt64(start);
    if (duration >= 0) end = start + duration;
}

}  // namespace

void ActiveComboEventContent::initByContent(const ComboEventContent& content) {
    started = false;
    duration = content.duration;
    instant = content.instant;
}

void ActiveComboEventContent::start() {
    const int64_t now = serverTime();
    if (now <= 0) return;
    if (duration >= 0) {
        startTime = now;
        endTime = now + duration;
    }
    started = true;
    startAnimationPending = GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning();
}

void ActiveComboEventContent::update(const Json& json) {
    completed = json["compl"] == Json(true);
    startWindowShown = json["start_wnd"] == Json(true);
    readStart(json, duration, startTime, endTime);
    started = true;
}

Json ActiveComboEventContent::getJson() const {
    Json json = Json::object();
    if (startWindowShown) json.set("start_wnd", true);
    json.set("t_s", startTime);
    if (completed) json.set("compl", true);
    json.set("c_p", 0);
    return json;
}

void ActiveComboEventContent::resetProgress() { startWindowShown = completed = false; }

void ActiveComboEventContent::complete() {
    if (started) completed = true;
}

bool ActiveComboEventContent::isFinished() const {
    return started && (completed || instant || serverTime() >= endTime);
}

int64_t ActiveComboEventContent::getTimeLeftToComplete(int64_t now) const {
    return timeLeft(now, started, duration, endTime);
}

void ActiveComboEventContent::startAnimation() {
    if (!std::exchange(startAnimationPending, false)) return;
    if (GlobalMap* map = GlobalMap::getMapInstance()) map->animateStartComboPanel();
}

void ActiveResetEventContent::initByContent(const ResetEventContent& content) {
    started = false;
    duration = content.duration;
    names = content.names;
}

void ActiveResetEventContent::start() {
    const int64_t now = serverTime();
    if (now <= 0) return;
    if (duration >= 0) {
        startTime = now;
        endTime = now + duration;
    }
    started = true;
}

void ActiveResetEventContent::update(const Json& json) {
    completed = json["compl"] == Json(true);
    readStart(json, duration, startTime, endTime);
    started = true;
}

Json ActiveResetEventContent::getJson() const {
    Json json = Json::object({{"t_s", startTime}});
    if (completed) json.set("compl", true);
    return json;
}

void ActiveResetEventContent::complete() {
    if (!started || completed) return;
    completed = true;
    EventsController::getInstance()->removeHistoryEvents(names);
}

bool ActiveResetEventContent::isTimerFinished() const { return started && !completed && serverTime() >= endTime; }

int64_t ActiveResetEventContent::getTimeLeftToComplete(int64_t now) const {
    return timeLeft(now, started, duration, endTime);
}

void ActiveResetEventContent::cheatEndTime() {
    endTime = serverTime() + kCheatSecondsLeft;
    startTime = endTime - duration;
}
