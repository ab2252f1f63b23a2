// The clock of the events' parts, and the reset part.
#include <limits>

#include "game/events/ActiveResetEventContent.h"
#include "game/events/EventContent.h"
#include "game/events/EventsController.h"
#include "game/events/PartClock.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {
constexpr int64_t kCheatSecondsLeft = 15;
}

int64_t addSeconds(int64_t time, int64_t seconds) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(time, seconds, &sum)) return sum;
    // An addition overflows only when both numbers have the same sign, so the sign of seconds
    // tells which limit to return.
    return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t secondsBetween(int64_t later, int64_t earlier) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(later, earlier, &difference)) return difference;
    // A subtraction overflows only when the signs differ: a negative earlier time pushes the
    // difference past the maximum, any other past the minimum.
    return earlier < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t PartClock::now() { return cServerSettings::GetInstance()->GetServerTime(); }

bool PartClock::begin() {
    const int64_t at = now();
    // Without a positive server time the clock stays as it was and the caller does not count as
    // started.
    if (at <= 0) return false;
    if (duration >= 0) {
        start = at;
        end = addSeconds(at, duration);
    }
    return true;
}

void PartClock::restore(const Json& json) {
    start = json["t_s"].asInt64(start);
    // The end is derived from the stored start, so the duration must be set before restoring: a
    // start of 1000 and a duration of 3600 give 4600.
    if (duration >= 0) end = addSeconds(start, duration);
}

void PartClock::endSoon() {
    end = addSeconds(now(), kCheatSecondsLeft);
    // Moving the start back keeps the new end across a save. At time 10000 with a duration of
    // 3600, the end is 10015 and the start 6415, and restore adds these up to 10015 again.
    start = secondsBetween(end, duration);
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
    // Set before the removal, so that a repeated or nested call returns at once and the history
    // entries are not removed again until resetProgress.
    completed = true;
    EventsController::getInstance()->removeHistoryEvents(names);
}

bool ActiveResetEventContent::isTimerFinished() const { return started && !completed && clock.isOver(); }

int64_t ActiveResetEventContent::getTimeLeftToComplete(int64_t now) const { return clock.timeLeft(now, started); }

void ActiveResetEventContent::cheatEndTime() { clock.endSoon(); }
