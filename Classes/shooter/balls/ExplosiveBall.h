#pragma once

#include "shooter/balls/SpecialBall.h"

/// A bubble that goes off when a shot lands beside it, and also where another bubble would fall.
class ExplosiveBall : public SpecialBall {
public:
    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
    bool onLostRoot(bool physics, bool keepVelocity) override;

protected:
    using SpecialBall::SpecialBall;

    /// Shows the layout and calls `startIdling` a moment later, another for each bubble.
    void initExplosive(const std::string& layout, int col, int row, std::function<void()> startIdling);
    /// Hands the victims to the drop queue.
    virtual void blast(const BallItem* source) = 0;

    static bool canBeBlasted(const BallItem* ball);
    void showBoom(engine::Vec2 position, float delay = 0);
};
