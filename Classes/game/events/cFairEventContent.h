#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "game/events/EventContent.h"
#include "game/events/PartClock.h"

/// The fair part of a running event: a map of its own whose levels are to be passed in time for a prize. Its level
/// records are wiped when it starts and again when it ends, so every run starts from the first level.
///
/// Popups and panels look at it through weak handles: a backend answer or a save may end the event under them.
class cFairEventContent final : public engine::Ref {
public:
    /// {"m": prefix, "t": duration, "r": prizes}; without all three the fair has no map and no prize.
    void ParseSettings(const std::string& text);
    /// The "f" object of a stored running event.
    void ParseProgress(const engine::Json& json);
    engine::Json getProgressJson() const;

    void Start();
    void Complete();
    void Reward();
    void Reset();
    void ResetProgress();

    bool IsRunning() const { return !completed; }
    bool IsCompleted() const { return completed; }
    bool IsStarted() const { return started; }
    bool IsRewarded() const { return rewarded; }
    bool IsTimerFinished() const;
    void CalcLevelsToPass();
    bool IsProgressCompleted() const;
    bool CanReward();
    bool CanComplete() const { return started && !completed && rewarded; }
    /// Negative once the end has passed; 0 when there is no end to count to.
    int64_t GetTimeLeftToComplete(int64_t now) const;
    void startAnimation();
    void cheatEndTime();

    const std::string& getMapPrefix() const { return mapPrefix; }
    const EventItems& getRewards() const { return rewards; }
    int64_t getDuration() const { return clock.duration; }
    int getLevelsToPass() const { return levelsToPass; }
    int getLevelsPassed() const { return levelsPassed; }

    std::string panelName;  ///< the map panel that shows this fair, set while the panels are drawn
    bool startWindowShown = false;
    bool endWindowDue = false;
    bool endWindowShown = false;

private:
    std::string mapPrefix;
    /// Negative durations have no time limit.
    PartClock clock{.duration = 0, .start = 0, .end = 0};
    EventItems rewards;
    int16_t levelsToPass = 0;
    int16_t levelsPassed = 0;
    bool started = false;
    bool rewarded = false;
    bool completed = false;
    bool startAnimationPending = false;
};
