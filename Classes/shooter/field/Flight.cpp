/*
 * Moves a shot in straight lines, mirrors it at the bounds, and traces the aim with the same
 * steps.
 */
#include "shooter/field/Flight.h"

using namespace engine;

namespace flight {

Contact Shot::advance(float distance, const Bounds& bounds) {
    position += direction.normalized() * distance;
    if (position.x <= bounds.left || position.x >= bounds.right) {
        // The overshoot is folded back inside: with the right bound at 300, an x of 304 becomes
        // 296. One call reports one contact, and walls come first.
        position.x = 2 * (position.x <= bounds.left ? bounds.left : bounds.right) - position.x;
        direction.x = -direction.x;
        return Contact::SideWall;
    }
    if (position.y <= bounds.bottom) {
        position.y = 2 * bounds.bottom - position.y;
        direction.y = -direction.y;
        return Contact::Bottom;
    }
    if (bounds.hasCeiling && position.y >= bounds.top) {
        position.y = 2 * bounds.top - position.y;
        direction.y = -direction.y;
        return Contact::Ceiling;
    }
    return Contact::None;
}

AimTrace traceAim(Shot shot, const Bounds& bounds, size_t dotLimit, const std::function<bool(Vec2)>& isFree) {
    constexpr float kStep = 4;
    constexpr int kStepsPerDot = 10;
    AimTrace trace;
    // Steps of 4 leave a dot every 40 units. The target moves with each free step, so it can lie
    // beyond the last dot.
    for (int step = 1; trace.dots.size() < dotLimit; ++step) {
        shot.advance(kStep, bounds);
        if (!isFree(shot.position)) break;
        trace.aimTarget = shot.position;
        if (step % kStepsPerDot == 0) trace.dots.push_back(shot.position);
    }
    return trace;
}

}  // namespace flight
