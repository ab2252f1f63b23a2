#pragma once

#include "tips/TipsBase.h"

/// The hint that swapping the cannon's balls would give a straight shot: holes over the cannon's second place, and
/// its third when the ball that would do waits there, and a tapping hand.
class SwapTips final : public TipsBase {
public:
    static SwapTips* create();

    /// `place` is where in the cannon's queue the ball that would make the shot waits: 1 is the second ball.
    void show(int place);
};
