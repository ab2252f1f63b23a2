// The ready-made actions, to be composed in place:
//
//     star->runAction(act::sequence(act::delay(2.9f), act::show(), act::thereAndBack(act::scaleBy(0.5f, 1.5f))));
//
// The "by" actions, delays, fades in and out, and compositions of them have a reverse.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Easing.h"
#include "engine/core/Geometry.h"

namespace engine::act {

/// Moves add to whatever else moves the node meanwhile.
Action* moveTo(float seconds, Vec2 position);
Action* moveBy(float seconds, Vec2 offset);
Action* jumpTo(float seconds, Vec2 position, float height, int jumps);
Action* jumpBy(float seconds, Vec2 offset, float height, int jumps);
/// A cubic curve from the node's position; all points are in the parent's space.
Action* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
/// The same with all points relative to the node's position.
Action* bezierBy(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
Action* scaleTo(float seconds, float scale);
Action* scaleTo(float seconds, float scaleX, float scaleY);
Action* scaleBy(float seconds, float factor);
Action* scaleBy(float seconds, float factorX, float factorY);
/// Takes the shorter way round.
Action* rotateTo(float seconds, float degrees);
Action* rotateBy(float seconds, float degrees);
Action* fadeTo(float seconds, uint8_t opacity);
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* tintTo(float seconds, Color3B color);
Action* tintBy(float seconds, int red, int green, int blue);
/// Hands each value between `from` and `to` to the receiver.
Action* tween(float seconds, float from, float to, std::function<void(float)> receiver);
Action* delay(float seconds);

Action* call(std::function<void()> callback);
Action* show();
Action* hide();
/// Removes the node with clean-up. The steps of the sequence that follow it still run.
Action* removeSelf();

/// Null steps are skipped.
Action* sequence(const std::vector<Action*>& steps);
/// All at once, for as long as the longest.
Action* spawn(const std::vector<Action*>& parts);
Action* repeat(Action* action, int times);
/// Only as the outermost action: it has no duration to be composed with.
Action* forever(Action* action);
Action* ease(Easing curve, Action* action);
/// The action played from its end to its start.
Action* reverseTime(Action* action);
/// The action, then its reverse.
Action* thereAndBack(Action* action);

template <class... Rest>
Action* sequence(Action* first, Rest... rest) {
    return sequence(std::vector<Action*>{first, rest...});
}

template <class... Rest>
Action* spawn(Action* first, Rest... rest) {
    return spawn(std::vector<Action*>{first, rest...});
}

/// A wait, then a call.
Action* callAfter(float seconds, std::function<void()> callback);

}  // namespace engine::act
