/*
 * Advances game time in four phases: actions, updates, timers, posted work. Timers and updates are
 * shared entries of which the scheduler holds weak pointers, so they last as long as the handle
 * returned to the caller. Each phase works from a list gathered beforehand, because the calls it
 * makes may add or end entries. post may be called from other threads and is the one path that
 * takes the mutex.
 */
#include "engine/scene/Scheduler.h"

#include "engine/actions/Action.h"
#include "engine/core/Immortal.h"
#include "engine/scene/Node.h"

namespace engine {

struct Scheduler::TimerEntry : Subscription::Slot {
    Callback callback;
    // Empty means no owner; a set but expired pointer means the owner is gone, and the timer no
    // longer runs.
    std::optional<WeakPtr<Node>> owner;
    double interval = 0;
    double untilDue = 0;
    float sinceRun = 0;
    int runsLeft = kForever;
};

struct Scheduler::UpdateEntry : Subscription::Slot {
    Node* node = nullptr;  // owns the handle, so it outlives an active entry
    int priority = 0;
};

Timer Scheduler::after(float delay, std::function<void()> callback) {
    return schedule({.delay = delay, .runs = 1}, [callback = std::move(callback)](float) { callback(); });
}

Timer Scheduler::every(float interval, std::function<void()> callback) {
    return schedule({.interval = interval}, [callback = std::move(callback)](float) { callback(); });
}

Timer Scheduler::schedule(const Timing& timing, Callback callback, Node* owner) {
    auto entry = std::make_shared<TimerEntry>();
    entry->callback = std::move(callback);
    if (owner) entry->owner = owner;
    entry->interval = timing.interval;
    entry->untilDue = timing.delay.value_or(timing.interval);
    entry->runsLeft = timing.runs;
    // A timer asked for zero runs starts out inactive.
    entry->active = timing.runs != 0;
    timers.push_back(entry);
    return Timer(std::move(entry));
}

Timer Scheduler::addUpdate(Node* node, int priority) {
    auto entry = std::make_shared<UpdateEntry>();
    entry->node = node;
    entry->priority = priority;
    insertByPriority(updates, entry);
    return Timer(std::move(entry));
}

void Scheduler::addAnimated(Node* node) {
    // The flag keeps a node from being listed twice, which would step its actions twice.
    if (!std::exchange(node->listedAsAnimated, true)) animated.emplace_back(node);
}

void Scheduler::post(std::function<void()> work) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void Scheduler::step(float dt) {
    stepActions(dt);
    stepUpdates(dt);
    stepTimers(dt);
    runPosted();
}

void Scheduler::stepActions(float dt) {
    // Strong references keep nodes and actions alive while earlier ones in the list run.
    std::vector<std::pair<RefPtr<Node>, RefPtr<Action>>> due;
    std::erase_if(animated, [&](const WeakPtr<Node>& node) {
        if (!node) return true;
        for (const auto& action : node->actions) {
            if (!node->paused || action->outlivesRemoval()) due.emplace_back(node.get(), action);
        }
        // Clearing the flag as the node leaves the list lets addAnimated list it again with its
        // next action.
        node->listedAsAnimated = !node->actions.empty();
        return !node->listedAsAnimated;
    });
    for (const auto& [node, action] : due) node->stepAction(action, dt);
}

void Scheduler::stepUpdates(float dt) {
    for (const auto& entry : activeEntries(updates)) {
        // An earlier update may have ended this entry, so active is checked again. The temporary
        // RefPtr keeps the node alive if its update removes it.
        if (entry->active && !entry->node->paused) RefPtr(entry->node)->update(dt);
    }
}

void Scheduler::stepTimers(float dt) {
    for (const auto& entry : activeEntries(timers)) {
        const RefPtr<Node> owner = entry->owner ? entry->owner->get() : nullptr;
        // Skipped before the clocks move, so paused time counts neither toward the wait nor in the
        // seconds given to the callback.
        if (!entry->active || (entry->owner && (!owner || owner->paused))) continue;
        entry->sinceRun += dt;
        entry->untilDue -= dt;
        if (entry->untilDue > kTimeTolerance) continue;
        // Carries lateness over to the next wait. With an interval of 0.5 and steps of 0.2, the
        // first run comes at 0.6 with untilDue at -0.1; the next wait is 0.4, so the second comes
        // at 1.0. The floor of zero drops runs missed in a long step instead of catching up.
        entry->untilDue = std::max(entry->untilDue + entry->interval, 0.0);
        // Ended before the callback, so during its last run the timer already counts as inactive.
        if (entry->runsLeft != kForever && --entry->runsLeft == 0) entry->active = false;
        entry->callback(std::exchange(entry->sinceRun, 0));
    }
}

void Scheduler::runPosted() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(postedMutex);
        // Swapped out under the lock and run outside it, so work may call post without a deadlock;
        // what it posts waits for the next call.
        due.swap(posted);
    }
    for (const auto& work : due) work();
}

Scheduler& scheduler() { return immortal<Scheduler>(); }

}  // namespace engine
