#pragma once

#include <cstdint>
#include <vector>

#include "shooter/balls/SpecialBall.h"

/// A ghost that matches like a bubble of its colour. While in view it counts shots and every few of them swallows a
/// bubble from the cannon. It gives them back when it bursts, but not when it falls.
class BallGhost final : public SpecialBall {
public:
    // Set from the configuration by the field.
    static inline uint8_t ACTIVATION_MOVES_COUNT = 3;
    static inline uint8_t BALLS_CAPTURED_MAX_COUNT = 1;

    static BallGhost* create(int color, int col, int row);
    BallGhost() : SpecialBall(BALL_GHOST) {}

    /// Whether it may count a shot.
    bool checkActive() const { return !full && hangsInView(); }
    bool hasStartedCounting() const { return moves > 0; }
    void incMoves();

    /// The bubble that it asked for has arrived.
    void catchBall(const BallItem* ball);
    /// The cannon had no bubble to give.
    void resetStateFull();
    const std::vector<COLOR_BALLS>& getCapturedColors() const { return capturedColors; }
    void disappearAnim(float delay);

    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
    void updateToWorldRotation() override;
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void preclear() override {}
    void update(float dt) override;

private:
    void initListeners();
    void prepareAnims(const std::string& layout);
    void onBallPlaced();
    void bubbleDead();

    int moves = 0;
    int activations = 0;  // bubbles swallowed or on their way
    bool full = false;
    bool hitByBonus = false;
    std::vector<COLOR_BALLS> capturedColors;
};
