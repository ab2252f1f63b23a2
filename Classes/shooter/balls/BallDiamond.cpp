/*
 * Creates the blocker and, when it loses its hold, strips its children and has the field remove it
 * under its type before the common handling runs.
 */
#include "shooter/balls/BallDiamond.h"

#include "shooter/field/ShooterGame.h"

namespace {

constexpr float kDiamondScale = 0.85f;

}  // namespace

BallDiamond* BallDiamond::create(int col, int row) {
    auto* ball = engine::make<BallDiamond>();
    return ball->initBall("blocker_ball.png", col, row, kDiamondScale) ? ball : nullptr;
}

bool BallDiamond::onLostRoot(bool physics, bool keepVelocity) {
    removeAllChildren();
    field()->removeBallByType(BALL_DIAMOND, this);
    return BallItem::onLostRoot(physics, keepVelocity);
}
