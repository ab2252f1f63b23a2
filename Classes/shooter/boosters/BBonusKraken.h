#pragma once

#include "shooter/balls/SpecialBall.h"

/// A bonus shot that grabs the bubbles around the cell where it lands and drags them down.
class BBonusKraken final : public SpecialBall {
public:
    static BBonusKraken* create(int col, int row);
    BBonusKraken() : SpecialBall(BALL_BONUS) {}

    BONUS_BALLS getBonusType() const override { return BONUS_KRAKEN; }
    bool touch(COLOR_BALLS /*shotColor*/, const BallItem* /*source*/, int /*distance*/) override { return false; }
    bool canBeCleaned() const override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    void activatePhysic(bool /*on*/) override {}
    std::string getEmitSndId() const override { return "bnet_shoot"; }
    void emit(engine::Vec2 flightDirection) override;
    bool onLostRoot(bool physics, bool keepVelocity) override;

private:
    void prepareAnims();
    void grab();
    void onAnimComplete();
    static void hold(BallItem* ball);
};
