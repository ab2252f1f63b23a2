#pragma once

#include "shooter/balls/SpecialBall.h"

/// A blocker that neither matches nor yields to a blast: it has to be cut loose.
class BallDiamond final : public SpecialBall {
public:
    static BallDiamond* create(int col, int row);
    BallDiamond() : SpecialBall(BALL_DIAMOND) {}

    /// Whether a tutorial can point at it.
    bool checkActive() const { return hangsInView(); }

    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeCleanedBomb() const override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    bool onLostRoot(bool physics, bool keepVelocity) override;
};
