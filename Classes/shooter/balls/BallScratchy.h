#pragma once

#include <array>

#include "shooter/balls/SpecialBall.h"

/// A spiked bubble: a shot that comes to rest beside it bursts before it can match.
class BallScratchy final : public SpecialBall {
public:
    static BallScratchy* create(int col, int row);
    BallScratchy() : SpecialBall(BALL_SCRATCHY) {}

    bool isSpikeCell(Cell target) const;
    /// Pops out the thorns that point at empty cells.
    void onBallCheckComplete();
    /// `setPlaced` for a bubble that has not joined its parent yet.
    void setPlacedinParent(bool value, engine::Node* futureParent);

    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    bool canBeDestroyedByElectricLightning() const override { return false; }
    void updateToWorldRotation() override {}  // the thorns turn with the cells that they point at
    bool onLostRoot(bool physics, bool keepVelocity) override;

private:
    void initPhysicProp() override;
    void prepareAnims();
    void onBallPlaced(BallItem& shot);
    void showThornAnim(engine::Sprite& thorn);

    std::array<Cell, hex::kSides> spikeCells;
    std::array<engine::WeakPtr<engine::Sprite>, hex::kSides> thorns;  // those that have not popped out yet
};
