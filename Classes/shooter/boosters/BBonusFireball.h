#pragma once

#include "shooter/balls/SpecialBall.h"

/// A bonus shot that never lands: it burns its way through the field, one bubble a frame, and leaves at the top.
class BBonusFireball final : public SpecialBall {
public:
    static BBonusFireball* create(int col, int row);
    BBonusFireball() : SpecialBall(BALL_BONUS) {}

    BONUS_BALLS getBonusType() const override { return BONUS_FIREBALL; }
    bool canBeCleaned() const override { return false; }
    std::string getEmitSndId() const override { return "bfireball_shoot"; }
    void changeFlySpeed(float /*speed*/) override { flySpeed = FIREBALL_FLY_SPEED; }
    void update(float dt) override;

private:
    void initPhysicProp() override {}
    void prepareAnims();
    bool bounce(engine::Vec2& position);
    void leaveField();
    BallItem* anyContact(engine::Vec2 position) const;
    void burn(BallItem* ball);

    bool hitBoss = false;
    float burnSoundTimer = 0;
};
