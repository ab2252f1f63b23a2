#pragma once

#include "shooter/balls/SpecialBall.h"

/// A totem that slows down the shots flying near it and pulls them in (plus) or pushes them away (minus).
class BallGravity final : public SpecialBall {
public:
    // Set from the configuration by the field.
    static inline int GRAVITY_FORCE = 250000;
    static inline float MAGIC_CONSTANT = 2.33f;  // the reach, in bubble pictures

    static BallGravity* create(bool positive, int col, int row);
    explicit BallGravity(bool positive) : SpecialBall(BALL_GRAVITY), positive(positive) {}

    bool isPositive() const { return positive; }

    void setPlaced(bool value) override { placed = value; }
    void setAnimationVisible(bool visible) override { animNode->setVisible(visible); }
    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void update(float dt) override;

private:
    void initPhysicProp() override;
    void prepareAnims();
    std::string chipAnimation() const { return positive ? "chip_plus_" : "chip_minus_"; }
    /// Pulls or pushes the body when it is a shot within reach.
    void anyContact(engine::PhysicsBody& other, float lastDelta);

    bool positive;
    float soundCooldown = 0;
    engine::RefPtr<engine::Sprite> chip;
};
