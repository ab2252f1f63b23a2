#pragma once

#include "shooter/balls/BallItem.h"
#include "shooter/field/LevelData.h"

/// The bubble in the middle of a boss level, from which the whole field hangs.
class BossBall : public BallItem {
public:
    static inline int SHOOTS_TO_ATTACK = 3;
    static constexpr int TAG_BOSS_CONTAINER = 5;

    /// The boss of that id of the level files.
    static BossBall* createKind(int /*bossId*/, int col, int row) {
        BossBall* boss = engine::make<BossBall>();
        return boss->initBall({}, col, row) ? boss : nullptr;
    }
    BossBall() : BallItem(BALL_BOSS) {}

    virtual void initWithData(const BossData& /*data*/) {}
    /// Throws a bubble when an attack is due; the field calls it after every shot.
    virtual void addBall() {}
    bool useArmor() const { return false; }
    /// Whether the next shot beside it is the end of an armoured boss.
    bool isSphereBroken() const { return false; }
    void hideSphere() {}
    void switchViewMode(bool /*live*/) {}

    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeCleaned() const override { return false; }
};
