/*
 * Defines a coloured bubble hidden by a mud picture; the covering itself comes from the base
 * class, and this one adds the picture, its scale and the effect shown on uncovering.
 */
#pragma once

#include "shooter/balls/CoveredBall.h"

/// A bubble under mud.
class BallDirty final : public CoveredBall {
public:
    static BallDirty* create(int color, int col, int row) {
        auto* ball = engine::make<BallDirty>();
        return ball->initCovered(color, col, row, "effect_dirty.png", kDirtScale) ? ball : nullptr;
    }
    BallDirty() : CoveredBall(BALL_DIRTY) {}

private:
    static constexpr float kDirtScale = 1.35f;

    void showUncovering() override { showEffect("dirty_ball_", getPosition(), 1.0f); }
};
