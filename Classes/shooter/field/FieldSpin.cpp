/*
 * Adds pushes to a clamped turning speed and lets friction wear it down step by step.
 */
#include "shooter/field/FieldSpin.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kInertia = 100;
constexpr float kMaxSpeed = 250;
constexpr float kAudibleSpeed = 30;
constexpr float kFriction = 150;
}  // namespace

bool FieldSpin::push(float moment) {
    speed = std::clamp(speed + moment / kInertia, -kMaxSpeed, kMaxSpeed);
    return std::abs(speed) > kAudibleSpeed;
}

FieldSpin::Turn FieldSpin::step(float dt) {
    // The turn uses the speed before friction: at speed 100 and dt 0.1 it is 10 degrees, and 85
    // remains.
    Turn turn{.degrees = speed * dt};
    if (speed == 0 || isConstant()) return turn;
    const float decay = kFriction * dt;
    turn.cameToRest = std::abs(speed) <= decay;
    speed = turn.cameToRest ? 0 : speed - std::copysign(decay, speed);
    return turn;
}
