/*
 * Runs three countdowns from their end times and reports them through one event. runUntil and
 * StopTimer change the timer in memory, its stored key and the shared tick together. The tick
 * exists only while some timer runs, and on each beat Resync ends the timers that are due and
 * reports the others as often as they asked.
 */
#include "data/GameTimersData.h"

using namespace engine;

namespace {

constexpr std::array kTimerTypes = {TIMER_LIFE, TIMER_UNLIMITED_LIVES, TIMER_STARTER_PACK};
// Indexed by GameTimerType, so the order must be that of the enum.
constexpr std::array kStoredKeys = {"life_timer", "unlimited_lives_timer", "starter_pack_timer"};
constexpr float kTickSeconds = 1;

int64_t now() { return Environment::get().now(); }

}  // namespace

GameTimersData* GameTimersData::getInstance() { return singleton<GameTimersData>(); }

void GameTimersData::StartTimer(GameTimerType type, int64_t duration, unsigned updateDelay) {
    if (!timers[type].running) runUntil(type, now() + duration, updateDelay);
}

void GameTimersData::runUntil(GameTimerType type, int64_t endTime, unsigned updateDelay) {
    timers[type] = {.running = true, .endTime = endTime, .updateDelay = updateDelay};
    settings().setInt(kStoredKeys[type], endTime);
    UpdateState();
}

void GameTimersData::StopTimer(GameTimerType type) {
    timers[type].running = false;
    settings().erase(kStoredKeys[type]);
    UpdateState();
}

int64_t GameTimersData::GetTimer(GameTimerType type) const {
    return timers[type].running ? timers[type].endTime - now() : 0;
}

bool GameTimersData::GetTimerActivityState(GameTimerType type) const { return timers[type].running; }

void GameTimersData::SetTimerAdditionalUpdateDelay(GameTimerType type, unsigned delay) {
    if (!timers[type].running) return;
    timers[type].updateDelay = delay;
    Resync(kTickSeconds);
}

void GameTimersData::UpdateState() {
    if (std::ranges::none_of(timers, &TimerData::running)) {
        tick.reset();
    } else if (!tick) {
        tick = scheduler().every(kTickSeconds, [this] { Resync(kTickSeconds); });
    }
}

void GameTimersData::Resync(float dt) {
    for (const GameTimerType type : kTimerTypes) {
        TimerData& timer = timers[type];
        if (!timer.running) continue;

        const int64_t left = GetTimer(type);
        if (left < 1) {
            // Stopped before the event goes out, so a handler can start the same timer again:
            // StartTimer ignores one that still runs.
            StopTimer(type);
            events().dispatch(EVENT_UPDATE, GameTimerInfo{type, true, left});
        } else if (timer.updateDelay > 0) {
            timer.sinceReport += dt;
            // With a delay of 5 the sum reaches 5 on the fifth tick, which reports and starts
            // over.
            if (timer.sinceReport < static_cast<float>(timer.updateDelay)) continue;
            timer.sinceReport = 0;
            events().dispatch(EVENT_UPDATE, GameTimerInfo{type, false, left});
        }
    }
}

void GameTimersData::Reset() {
    // The stored end times stay, because Deserialize resets first and then reads them.
    timers = {};
    UpdateState();
}

std::string GameTimersData::SerializeJson() const {
    Json record = Json::object();
    for (const GameTimerType type : kTimerTypes) {
        if (timers[type].running) record.set(kStoredKeys[type], timers[type].endTime);
    }
    return record.dump();
}

void GameTimersData::Deserialize() {
    Reset();
    for (const GameTimerType type : kTimerTypes) {
        // The delay of 0 keeps a restored timer silent until it expires, unlike one taken from the
        // server.
        runUntil(type, std::max<int64_t>(0, settings().getInt(kStoredKeys[type])), 0);
    }
    Resync(kTickSeconds);
}

void GameTimersData::updateServerSave(const std::string& text) {
    const Json record = Json::parse(text).value_or(Json());
    for (const GameTimerType type : kTimerTypes) {
        // An absent key leaves the local timer alone; a key with 0 or less stops it.
        if (!record.has(kStoredKeys[type])) continue;
        StopTimer(type);
        if (const int64_t endTime = record[kStoredKeys[type]].asInt64(); endTime > 0) {
            runUntil(type, endTime, EVERY_SECOND);
        }
    }
}
