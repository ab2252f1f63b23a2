#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class ComboData;

#include "engine/Engine.h"
#include "game/events/EventContent.h"
#include "game/events/PartClock.h"

class ComboData;

/// One phase of a running combo event: combos counted against its need, and whether its prize was paid. The old count
/// is the count before the last level, from which the combo map sails on.
class Phase final {
public:
    void initByContent(const ComboPhase& phase);
    /// An element of the stored "p_p".
    void update(const engine::Json& json);
    engine::Json getJson() const;
    void resetProgress() { count = oldCount = 0, rewarded = false; }

    void setCount(int value) { oldCount = std::exchange(count, value); }
    void resetOldCount() { oldCount = count; }
    bool isFull() const { return count >= need; }

    int count = 0;
    int oldCount = 0;
    int need = 0;
    EventItems rewards;
    bool rewarded = false;
};

/// The combo part of a running event. The combos of won levels fill its phases in order; when the event ends the prize
/// of the highest full phase is paid, and only that one. An instant combo event counts as finished from the start, so
/// its prize can be taken as soon as a phase is full.
class ActiveComboEventContent final : public engine::Ref {
public:
    void initByContent(const ComboEventContent& content);
    void start();
    /// The "cmb" object of a stored running event.
    void update(const engine::Json& json);
    engine::Json getJson() const;
    void resetProgress();
    void reset();
    /// Pours a won level's combos into the phases; those beyond the total need are dropped.
    void addComboData(const ComboData* combos);
    void reward();
    void complete();
    void calcPhase();

    const Phase* getCurrentPhase() const { return phaseAt(currentPhase); }
    const Phase* getOldPhase() const { return phaseAt(oldPhase); }
    const std::vector<Phase>& getPhases() const { return phases; }
    int getCurrentPhaseIndex() const { return currentPhase; }
    int getOldPhaseIndex() const { return oldPhase; }
    int getCountCombo() const;
    int getOldCountCombo() const;
    int getTotalCombo() const;
    int getCurPhaseTotal() const { return needUpTo(currentPhase); }
    int getOldPhaseTotal() const { return needUpTo(oldPhase); }
    /// The highest full phase, or null.
    const Phase* getRewardPhase() const;
    /// The reward phase's position from 1; 0 when none is full.
    int getCountRewardPhase() const;

    bool isProgressCompleted() const { return getRewardPhase() != nullptr; }
    bool isFinishedLastPhase() const { return !phases.empty() && phases.back().isFull(); }
    bool isRewarded() const;
    bool canReward() const { return started && !completed && !isRewarded() && isProgressCompleted(); }
    bool isFinished() const;
    bool isTimerFinished() const;
    /// Whether a level should count combos for this event.
    bool checkCalculate() const;
    bool isCompleted() const { return completed; }
    bool isRunning() const { return !completed; }
    bool isStarted() const { return started; }
    int64_t getTimeLeftToComplete(int64_t now) const;
    void startAnimation();

    void cheatEndTime();
    void cheatAdd();

    bool instant = false;  ///< the introductory kind, which has no map of phases
    bool startWindowShown = false;
    bool newProgress = false;   ///< the combo map has sailing to show
    bool endCheckMade = false;  ///< the map has reacted to the end

private:
    const Phase* phaseAt(int index) const;
    int needUpTo(int index) const;
    static int sumOf(std::span<const Phase> some, int Phase::*member);
    void pour(int combos);

    std::vector<Phase> phases;
    PartClock clock;
    int currentPhase = 0;
    int oldPhase = 0;
    bool started = false;
    bool completed = false;
    bool startAnimationPending = false;
};
