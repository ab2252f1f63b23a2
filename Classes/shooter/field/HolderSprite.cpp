/*
 * Moves the field with a delayed action sequence and keeps the target height beside it, so that a
 * scroll is judged by the distance left to go, not by whether an action is running.
 */
#include "shooter/field/HolderSprite.h"

using namespace engine;

namespace {
constexpr float kScrollTime = 1.0f;
constexpr float kUnnoticeable = 1.0f;
}  // namespace

Affine HolderSprite::getScreenToFieldTransform() const {
    return (getParent()->getNodeToParentTransform() * getNodeToParentTransform()).inverse();
}

void HolderSprite::scrollTo(float y, float delay, std::function<void()> onArrival) {
    // The new offset is measured from the present position; an older move left running would add
    // to it.
    stopScrolling();
    targetY = y;
    runAction(act::sequence(act::delay(delay), act::moveBy(kScrollTime, {0, y - getPositionY()}),
                            act::call([this, y] { setPositionY(y); }),  // without the rounding of sixty small moves
                            act::call(std::move(onArrival))));
}

void HolderSprite::stopScrolling() {
    stopAllActions();
    targetY.reset();
}

bool HolderSprite::isScrolling() const { return targetY && std::abs(*targetY - getPositionY()) > kUnnoticeable; }
