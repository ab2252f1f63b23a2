/*
 * Ties actions, the per-frame update and keyed timers to a node. runAction stores the action and
 * lists the node with the scheduler, whose step then calls stepAction for each one due. Stopping
 * goes through dropActionsIf, which spares an action that outlives removal. The scheduler keeps
 * only weak pointers to timers, so the handles stored in the node are what keep them alive.
 */
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Running an action that is already listed starts it again but adds no second entry, which
    // would step it twice a frame.
    if (std::ranges::find(actions, action) == actions.end()) actions.emplace_back(action);
    scheduler().addAnimated(this);
    action->start(this);
    return action;
}

Action* Node::runAction(Action* action, int actionTag) {
    if (action) action->setTag(actionTag);
    return runAction(action);
}

void Node::stepAction(Action* action, float dt) {
    // The scheduler gathers the due actions before stepping them, so one stepped earlier may have
    // stopped this one or paused the node.
    const bool stillRuns = std::ranges::find(actions, action) != actions.end();
    if (!stillRuns || (paused && !action->outlivesRemoval())) return;
    steppingAction = action;
    action->step(dt);
    steppingAction = nullptr;
    if (!action->isDone()) return;
    if (std::exchange(action->removedItsNode, false)) lingering.reset();
    stopAction(action);
}

void Node::removeFromWithinAction() {
    // lingering is reset in stepAction once the action is done, so an action without a finite
    // duration does not set it.
    if (steppingAction && std::isfinite(steppingAction->getDuration())) {
        steppingAction->removedItsNode = true;
        lingering = this;
    }
    removeFromParent();
}

void Node::dropActionsIf(const std::function<bool(const Action&)>& condition) {
    std::erase_if(actions, [&](const RefPtr<Action>& action) {
        if (action->outlivesRemoval() || !condition(*action)) return false;
        action->keepForFrame();  // its callbacks may own the very node that is stopping it
        return true;
    });
}

void Node::stopAction(Action* action) {
    dropActionsIf([action](const Action& other) { return &other == action; });
}

void Node::stopAllActions() {
    dropActionsIf([](const Action&) { return true; });
}

void Node::stopActionByTag(int actionTag) {
    dropActionsIf([actionTag](const Action& action) { return action.getTag() == actionTag; });
}

Action* Node::getActionByTag(int actionTag) const {
    const auto found = std::ranges::find(actions, actionTag, [](const auto& action) { return action->getTag(); });
    return found == actions.end() ? nullptr : found->get();
}

void Node::scheduleUpdate(int priority) {
    // While an update is scheduled, a second call changes nothing, not even the priority.
    if (!updateTimer) updateTimer = scheduler().addUpdate(this, priority);
}

void Node::schedule(std::string_view key, const Scheduler::Timing& timing, Scheduler::Callback callback) {
    unschedule(key);
    timers.emplace_back(key, scheduler().schedule(timing, std::move(callback), this));
}

void Node::scheduleOnce(std::string_view key, float delay, std::function<void()> callback) {
    schedule(key, {.delay = delay, .runs = 1}, [callback = std::move(callback)](float) { callback(); });
}

void Node::unschedule(std::string_view key) {
    std::erase_if(timers, [key](const auto& timer) { return timer.first == key; });
}

bool Node::isScheduled(std::string_view key) const {
    // A timer that has used up its runs keeps its entry here, so the key alone does not prove that
    // it is still pending.
    return std::ranges::any_of(timers, [key](const auto& timer) { return timer.first == key && timer.second; });
}

void Node::unscheduleAll() {
    unscheduleUpdate();
    timers.clear();
}

}  // namespace engine
