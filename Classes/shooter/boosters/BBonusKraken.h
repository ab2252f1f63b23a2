#pragma once

#include "shooter/balls/BallItem.h"

/// A bonus shot that grabs the bubbles around the cell where it lands and drags them down.
class BBonusKraken final : public BallItem {
public:
    static BBonusKraken* create(int col, int row);
    BBonusKraken() : BallItem(BALL_BONUS) {}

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
    std::vector<BallItem*> neighbours() const;

    engine::RefPtr<engine::Timeline> timeline;
    bool grabbing = false;
};
