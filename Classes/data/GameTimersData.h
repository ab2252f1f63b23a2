#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Engine.h"

enum GameTimerType { TIMER_LIFE, TIMER_UNLIMITED_LIVES, TIMER_STARTER_PACK };

/// The payload of "game_timer_update".
struct GameTimerInfo {
    GameTimerType type;
    bool finished;
    int64_t secondsLeft;  ///< 0 or negative when finished: how overdue the timer is
};

/// The countdowns that run on the wall clock, also while the game is closed. A timer is just its end time, which is
/// in the store exactly while the timer runs.
class GameTimersData final {
public:
    static constexpr auto EVENT_UPDATE = "game_timer_update";
    static constexpr unsigned EVERY_SECOND = 1;

    static GameTimersData* getInstance();

    /// Leaves a running timer as it is. With an `updateDelay` of 0 only the expiry is reported.
    void StartTimer(GameTimerType type, int64_t duration, unsigned updateDelay);
    void StopTimer(GameTimerType type);
    /// Seconds left; 0 for a timer that does not run.
    int64_t GetTimer(GameTimerType type) const;
    bool GetTimerActivityState(GameTimerType type) const;
    /// Changes how often a running timer reports, and ticks all timers at once.
    void SetTimerAdditionalUpdateDelay(GameTimerType type, unsigned delay);

    void Reset();
    /// The end times of the running timers, by their stored keys.
    std::string SerializeJson() const;
    /// A timer whose end has passed, or was never stored, expires at once.
    void Deserialize();
    void updateServerSave(const std::string& text);

private:
    struct TimerData {
        bool running = false;
        int64_t endTime = 0;
        unsigned updateDelay = 0;
        float sinceReport = 0;
    };

    void runUntil(GameTimerType type, int64_t endTime, unsigned updateDelay);
    void UpdateState();
    void Resync(float dt);

    std::array<TimerData, 3> timers;
    engine::Timer tick;
};
