#pragma once

#include "shooter/balls/ExplosiveBall.h"

/// Clears the six cells around it. A bomb among them is removed without going off.
class BallBomb final : public ExplosiveBall {
public:
    static BallBomb* create(int col, int row);
    BallBomb() : ExplosiveBall(BALL_BOMB) {}

private:
    void blast(const BallItem* source) override;
    void showIdleAnimation();

    int idleCounter = 1;
};
