#pragma once

#include <vector>

#include "shooter/balls/SpecialBall.h"

/// A block of ice that neither matches nor yields to a bomb. Shots charge it, and when it is full it freezes a plain
/// neighbour into a new block, once. Each block of such a chain has a limit one lower than its maker's.
class BallIceBlock final : public SpecialBall {
public:
    static constexpr int MAX_COUNT_SHOT = 3;

    static BallIceBlock* create(int col, int row, int maxCount);
    explicit BallIceBlock(int maxCount) : SpecialBall(BALL_ICE_BLOCK), maxCount(maxCount) {}

    int getMaxCount() const { return maxCount; }
    int getCountShot() const { return countShot; }
    void setCountShot(int count) { countShot = count; }
    bool isFull() const { return countShot >= MAX_COUNT_SHOT; }
    /// Whether it takes charges and may spread.
    bool isEligible() const { return maySpread() && checkActive() && checkNeighbours(); }
    bool checkActive() const;
    bool checkNeighbours() const { return !getNeighbours().empty(); }
    /// The plain bubbles that it could freeze.
    std::vector<BallItem*> getNeighbours() const;

    /// Starts to spread.
    void animationGenerate();
    /// Starts its life as the bubble that it was made from.
    void showAnimationAppearance(COLOR_BALLS frozenColor);

    bool touch(COLOR_BALLS shotColor, const BallItem* source, int distance) override;
    bool canBeCleanedBomb() const override { return false; }
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void preclear() override;

private:
    bool maySpread() const { return !generated && !hitByBonus && maxCount > 0 && !queuedForDrop; }
    void initListeners();
    void onBallPlaced();
    void updateEffect();
    void onCompleteAnimationGenerate();
    void onCompleteEffectAppearance();
    void onCompleteAnimationAppearance();
    void abandonSpreading();

    int maxCount;
    int countShot = 0;
    bool generated = false;  // has started to spread
    bool spreading = false;
    bool appeared = false;  // was made by another block
    bool hitByBonus = false;
    engine::WeakPtr<engine::Sprite> chargeSprite;
};
