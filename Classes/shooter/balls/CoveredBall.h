#pragma once

#include "shooter/balls/SpecialBall.h"

/// A coloured bubble under a cover, which keeps it from matching. A shot that lands beside it takes the cover off once
/// the field has settled, so it matches from the next shot on.
class CoveredBall : public SpecialBall {
public:
    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
    bool canBeRepainted() const override { return !covered; }
    bool onLostRoot(bool physics, bool keepVelocity) override;

protected:
    using SpecialBall::SpecialBall;

    bool initCovered(int ballColor, int col, int row, const char* coverFrame, float coverScale);
    virtual void showUncovering() = 0;

private:
    void onBallCheckComplete();

    bool covered = true;
    bool struck = false;
    engine::WeakPtr<engine::Sprite> cover;  // gone early when a kraken has grabbed the bubble
};
