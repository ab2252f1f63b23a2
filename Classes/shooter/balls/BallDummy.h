#pragma once

#include "shooter/balls/BallItem.h"

/// Holds a further cell of a big bubble and passes the match test on to it. It is in the grid but not in the scene.
class BallDummy final : public BallItem {
public:
    static BallDummy* create(int col, int row) {
        auto* ball = engine::make<BallDummy>();
        ball->initBall({}, col, row);
        return ball;
    }

    bool canBeCleaned() const override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    bool canBeDestroyedByElectricLightning() const override { return false; }

private:
    void initPhysicProp() override {}
};
