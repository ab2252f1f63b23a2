#pragma once

#include "shooter/balls/SpecialBall.h"

/// A hollow bubble. Any shot that lands beside it pops it, and with it every hollow bubble that it is joined to.
class BallEmpty final : public SpecialBall {
public:
    static BallEmpty* create(int col, int row);
    BallEmpty() : SpecialBall(BALL_EMPTY) {}

    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
};
