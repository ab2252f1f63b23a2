/*
 * Pops a hollow bubble beside a landed shot and carries the pop by recursion through the hollow
 * bubbles joined to it.
 */
#include "shooter/balls/BallEmpty.h"

#include "data/AudioData.h"
#include "shooter/field/ShooterGame.h"

BallEmpty* BallEmpty::create(int col, int row) {
    auto* ball = engine::make<BallEmpty>();
    return ball->initBall("ball_empty.png", col, row) ? ball : nullptr;
}

bool BallEmpty::touch(COLOR_BALLS shotColor, const BallItem* source, int distance) {
    if (distance > kNextToShot) return false;

    touched = true;  // the field's check bursts whatever is touched and has no colour
    send(shooter_event::kBallDisplaced);
    AudioData::playSnd("HollowBallPop");
    for (const Cell next : hex::neighbours(cell)) {
        BallItem* ball = field()->getBallFromField(next);
        // Passing kNextToShot on lets the chain run to any length; the touched mark, set before
        // the loop, ends the recursion.
        if (ball && ball->getType() == BALL_EMPTY && !ball->isTouched()) ball->touch(shotColor, source, kNextToShot);
    }
    return false;
}
