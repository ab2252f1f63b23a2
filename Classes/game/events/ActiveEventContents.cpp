// The clock of the combo and reset parts, and the reset part.
#include "game/events/ActiveResetEventContent.h"
#include "game/events/EventContent.h"
#include "game/events/EventsController.h"
#include "game/events/PartClock.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {
constexpr int64_t kCheatSecondsLeft = 15;
}

int64_t PartClock::now() { return cServerSettings::GetInstance()->GetServerTime(); }

bool PartClock::begin() {
    const int64_t at = now();
    if (at <= 0) return false;
    if (duration >= 0) {
        start = at;
        end = at + duration;
    }
    return true;
}

void PartClock::restore(const Json& json) {
    start = json["t_s"].asInt64(start);
    if (duration >= 0) end = start + duration;
}

void PartClock::endSoon() {
    end = now() + kCheatSecondsLeft;
    start = end - duration;
}

void ActiveResetEventContent::initByContent(const ResetEventContent& content) {
    started = false;
    clock.clear();
    clock.duration = content.duration;
    names = content.names;
}

void ActiveResetEventContent::start() {
    if (clock.begin()) started = true;
}

void ActiveResetEventContent::update(const Json& json) {
    completed = json["compl"] == Json(true);
    clock.restore(json);
    started = true;
}

Json ActiveResetEventContent::getJson() const {
    Json json = Json::object({{"t_s", clock.start}});
    if (completed) json.set("compl", true);
    return json;
}

void ActiveResetEventContent::complete() {
    if (!started || completed) return;
    completed = true;
    EventsController::getInstance()->removeHistoryEvents(names);
}

bool ActiveResetEventContent::isTimerFinished() const { return started && !completed && clock.isOver(); }

int64_t ActiveResetEventContent::getTimeLeftToComplete(int64_t now) const { return clock.timeLeft(now, started); }

void ActiveResetEventContent::cheatEndTime() { clock.endSoon(); }
