#pragma once

#include <array>

#include "shooter/balls/SpecialBall.h"

/// An electric jellyfish whose field switches with every check of the playing field. While it is on, a shot burns when
/// it comes to rest against the jellyfish or against a bubble that touches it.
class BallTesla final : public SpecialBall {
public:
    static BallTesla* create(int col, int row);
    BallTesla() : SpecialBall(BALL_TESLA) {}

    /// Takes the value and switches once, as a check does.
    void setActive(bool value);
    bool isActive() const { return active; }
    bool reaches(Cell target) const;

    void setPlaced(bool value) override;
    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    void updateToWorldRotation() override {}  // the rays turn with the cells that they lie on
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void preclear() override {}

private:
    void initPhysicProp() override;
    void prepareAnims();
    void onBallCheckComplete();
    void onBallPlaced(BallItem& shot);

    bool active = false;
    std::array<engine::RefPtr<engine::Sprite>, hex::kSides> rays;
    engine::RefPtr<engine::Sprite> fieldSprite;
};
