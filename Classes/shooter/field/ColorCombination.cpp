/*
 * Keeps the members of a colour group and marks them with the group's id; clear takes the mark off
 * again, while removeBall leaves it.
 */
#include "shooter/field/ColorCombination.h"

#include "shooter/balls/BallItem.h"

using namespace engine;

void ColorCombination::addBall(BallItem* ball) {
    ball->setIdCombination(id);
    balls.emplace_back(ball);
}

bool ColorCombination::removeBall(BallItem* ball) { return std::erase(balls, ball) > 0; }

void ColorCombination::clear() {
    for (BallItem* ball : balls) ball->setIdCombination(BallItem::kNoCombination);
    balls.clear();
}

bool ColorCombination::checkVisibleWorld(const Rect& rect) {
    visibleRect = rect;
    return std::ranges::any_of(balls, [this](const BallItem* ball) { return checkVisiblelWorldBall(ball); });
}

bool ColorCombination::checkVisiblelWorldBall(const BallItem* ball) const {
    // A ball without a parent counts as out of sight. The rectangle is the one from the last
    // checkVisibleWorld call.
    return ball->getParent() && visibleRect.contains(ball->getWorldCenter());
}
