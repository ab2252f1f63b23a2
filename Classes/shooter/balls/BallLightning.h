#pragma once

#include "shooter/balls/ExplosiveBall.h"

/// A powder barrel. It clears its row and sets off the bombs in it.
class BallLightning final : public ExplosiveBall {
public:
    static BallLightning* create(int col, int row);
    BallLightning() : ExplosiveBall(BALL_LIGHTNING) {}

private:
    void blast(const BallItem* source) override;
};
