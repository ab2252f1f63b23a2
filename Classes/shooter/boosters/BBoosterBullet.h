#pragma once

#include "shooter/balls/SpecialBall.h"

/// The cannonball of the bomb booster. It explodes where it lands and destroys the bubbles a few cells around it.
class BBoosterBullet final : public SpecialBall {
public:
    static BBoosterBullet* create(int col, int row);
    BBoosterBullet() : SpecialBall(BALL_BONUS) {}

    BONUS_BALLS getBonusType() const override { return BONUS_BULLET; }
    void setBallColor(COLOR_BALLS /*newColor*/) override {}
    bool canBeCleaned() const override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    std::string getEmitSndId() const override { return "bbullet_shoot"; }
    bool onLostRoot(bool physics, bool keepVelocity) override;

private:
    void prepareAnims();
    void showExplosion();
    void detonate();
    void onDetonate();

    int detonateDist = 0;
    std::vector<BallItem*> victims;  // from `detonate` to `onDetonate`
};
