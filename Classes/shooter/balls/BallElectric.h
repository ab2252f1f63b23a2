#pragma once

#include "shooter/balls/SpecialBall.h"

namespace fx {
class ClightningBoltNode;
}

/// One end of a lightning gate. The master of a pair draws a bolt to its slave that destroys the shots crossing it and
/// switches on and off every few shots. The gate is gone for good when either end falls.
class BallElectric final : public SpecialBall {
public:
    static BallElectric* create(int col, int row, int togglePeriod);
    BallElectric() : SpecialBall(BALL_ELECTRIC) {}

    /// Makes it the master of the electric bubble that the cell holds when the level starts.
    void setSlaveParams(Cell target);
    void setActive(bool on);
    bool isActive() const { return active; }
    /// Null once the slave has left its cell.
    BallElectric* getSlave() const;

    void setPlaced(bool value) override;
    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeCleaned() const override { return false; }
    bool canBeBoomByBullet() const override { return false; }
    bool canBeDestroyedByElectricLightning() const override { return false; }
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void update(float dt) override;

private:
    void prepareAnims();
    void onBallCheckComplete();
    void onBallPlaced();
    void breakPair();
    /// Destroys a shot that the bolt has met. False then, which ends the ray.
    static bool anyContact(engine::PhysicsBody& crossed);

    int togglePeriod = 2;
    int placedCount = 0;
    bool isMaster = false;
    bool active = false;
    bool hasLookedForSlave = false;
    Cell slaveCell;
    engine::WeakPtr<BallElectric> slave;
    engine::RefPtr<fx::ClightningBoltNode> bolt;
    engine::RefPtr<engine::Sprite> glowSprite;
};
