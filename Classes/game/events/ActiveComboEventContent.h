#pragma once

#include <cstdint>
#include <string>

class ComboData;

#include "engine/Engine.h"

class ComboData;
class ComboEventContent;

/// The combo part of a running event. For now it only keeps its time and its flags: it counts no combos and pays no
/// chest, and it ends when its time is up.
class ActiveComboEventContent final : public engine::Ref {
public:
    void initByContent(const ComboEventContent& content);
    void start();
    /// The "cmb" object of a stored running event.
    void update(const engine::Json& json);
    engine::Json getJson() const;
    void resetProgress();
    void complete();
    void reward() {}

    bool checkCalculate() const { return false; }
    void addComboData(const ComboData* /*combos*/) {}
    bool isCompleted() const { return completed; }
    bool isRunning() const { return !completed; }
    bool isRewarded() const { return false; }
    bool isProgressCompleted() const { return false; }
    bool isFinished() const;
    int64_t getTimeLeftToComplete(int64_t now) const;
    void startAnimation();

    bool instant = false;  ///< the introductory kind, which has no map of phases
    bool startWindowShown = false;

private:
    int64_t duration = -1;
    int64_t startTime = -1;
    int64_t endTime = -1;
    bool started = false;
    bool completed = false;
    bool startAnimationPending = false;
};
