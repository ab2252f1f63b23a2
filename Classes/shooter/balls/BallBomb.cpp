/*
 * A bomb that takes its six neighbours with it when it goes off, unless another bomb set it off.
 * Until then it alternates between a calm and a shaking animation, each one choosing its successor
 * as it ends.
 */
#include "shooter/balls/BallBomb.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

using namespace engine;

namespace {

constexpr int kShakeAtCount = 3;
constexpr float kCountChance = 0.25f;

}  // namespace

BallBomb* BallBomb::create(int col, int row) {
    auto* ball = make<BallBomb>();
    const auto nextIdleStep = [ball] { ball->showIdleAnimation(); };
    ball->initExplosive("res/balls/bomb_ball_anim", col, row, nextIdleStep);
    ball->animTimeline->setLastFrameCallback(nextIdleStep);
    return ball;
}

// The counter starts at 1 and each calm round raises it with a chance of one in four. Two raises
// bring it to 3, so a shake follows after eight calm rounds on average.
void BallBomb::showIdleAnimation() {
    if (idleCounter == kShakeAtCount) {
        animTimeline->play("shaking", false);
        idleCounter = 1;
    } else {
        animTimeline->play("idle", false);
        if (random::unit48() < kCountChance) ++idleCounter;
    }
}

void BallBomb::blast(const BallItem* source) {
    if (source && source->getType() == BALL_BOMB) return;

    ShooterGame::BallList victims;
    for (const Cell next : hex::neighbours(cell)) {
        BallItem* ball = field()->getBallFromField(next);
        if (!canBeBlasted(ball) || ball->removed) continue;
        victims.push_back(ball);
        showBoom(ball->getPosition());
        field()->burnEffect(ball->getPosition());
    }
    showBoom(getPosition());
    AudioData::playSnd("SpecialBombBallExplotion");
    field()->addDropBallsToQueue(victims, false, this);
}
