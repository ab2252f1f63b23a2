#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Sums of 1/60 s fall a hair short of round durations; this much early counts as on time.
inline constexpr float kTimeTolerance = 1e-4f;

/// A change to a node over a stretch of time; an instant one has duration 0. Actions.h has the ready-made ones.
/// An action runs on one node at a time and can be run again once it is done.
class Action : public Ref {
public:
    explicit Action(float seconds = 0) : duration(seconds) {}

    float getDuration() const { return duration; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    Node* getTarget() const { return target; }

    /// Overrides call the base, then note the state that they start from.
    virtual void start(Node* node);
    /// Shows the state at `progress`, which runs from 0 to 1 and may overshoot under an easing.
    virtual void update(float /*progress*/) {}
    /// Only actions without a fixed duration override these two.
    virtual void step(float dt);
    virtual bool isDone() const { return finished; }
    /// The action that undoes this one, or null when there is none.
    virtual Action* reverse() const { return nullptr; }
    /// True once the action has removed its own node: neither that clean-up nor the pause that follows stops it.
    bool outlivesRemoval() const { return removedItsNode; }

protected:
    Node* target = nullptr;

private:
    friend class Node;

    float duration;
    bool removedItsNode = false;
    float elapsed = 0;
    bool finished = false;
    int tag = -1;
};

}  // namespace engine
