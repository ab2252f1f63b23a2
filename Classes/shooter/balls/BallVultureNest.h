#pragma once

#include "shooter/balls/SpecialBall.h"

enum class VULTURE_NEST_STATE { Idle, Appearance };

/// The nest that a vulture circles. A shot that lands beside it breaks it and drives the vulture off; cut loose, it
/// does not fall but is carried to a new place.
class BallVultureNest final : public SpecialBall {
public:
    static BallVultureNest* create(int vIndex, int col, int row);
    explicit BallVultureNest(int vIndex) : SpecialBall(BALL_VULTURE_NEST), vIndex(vIndex) {}

    int getVIndex() const { return vIndex; }
    bool isIdle() const { return nestState == VULTURE_NEST_STATE::Idle; }
    bool checkActive() const { return hangsInView(); }

    /// Leaves the grid and the view while its vulture carries it.
    void pickUp();
    void putDown(Cell target);

    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void preclear() override {}

private:
    void onBallPlaced();
    void showAnimation(VULTURE_NEST_STATE state);
    void clear();

    int vIndex;
    VULTURE_NEST_STATE nestState = VULTURE_NEST_STATE::Idle;
};
