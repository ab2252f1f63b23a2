#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {

class Node;

/// Everything that happens as time passes. A step runs actions, then per-frame updates by ascending priority, then
/// timers in order of creation, then posted work. Whatever is added during its own phase waits for the next step.
class Scheduler {
public:
    /// Receives the seconds since its last run.
    using Callback = std::function<void(float)>;
    static constexpr int kForever = -1;

    struct Timing {
        /// 0 runs on every step.
        float interval = 0;
        /// The wait before the first run; the interval when not given.
        std::optional<float> delay;
        int runs = kForever;
    };

    Timer after(float delay, std::function<void()> callback);
    Timer every(float interval, std::function<void()> callback);
    /// With an owner, the timer stands still while that node is paused or off the stage.
    Timer schedule(const Timing& timing, Callback callback, Node* owner = nullptr);

    /// Runs the work on the main thread in a later step, never inside this call. Safe on any thread.
    void post(std::function<void()> work);

    void step(float dt);

    /// The last phase of a step alone, for work that must be done although the game has stopped.
    void runPosted();

private:
    friend class Node;
    struct TimerEntry;
    struct UpdateEntry;

    Timer addUpdate(Node* node, int priority);
    void addAnimated(Node* node);
    void stepActions(float dt);
    void stepUpdates(float dt);
    void stepTimers(float dt);

    std::vector<WeakPtr<Node>> animated;
    std::vector<std::weak_ptr<UpdateEntry>> updates;
    std::vector<std::weak_ptr<TimerEntry>> timers;
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
};

Scheduler& scheduler();

}  // namespace engine
