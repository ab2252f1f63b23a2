/*
 * Gives CoveredBall an ice picture and a breaking effect, and leaves everything else to it.
 */
#pragma once

#include "shooter/balls/CoveredBall.h"

/// A bubble under ice.
class BallFrozen final : public CoveredBall {
public:
    static BallFrozen* create(int color, int col, int row) {
        auto* ball = engine::make<BallFrozen>();
        return ball->initCovered(color, col, row, "ice_break_01.png", 1.0f) ? ball : nullptr;
    }
    BallFrozen() : CoveredBall(BALL_FROZEN) {}

private:
    // Frame numbers are written with two digits, as in ice_break_01.png.
    void showUncovering() override { showEffect("ice_break_", getPosition(), kPictureScale, /*twoDigits=*/true); }
};
