#pragma once

#include "shooter/balls/SpecialBall.h"

class BallVultureNest;

/// A vulture that hops round its nest, a cell for each shot, and eats the shots that come to rest beside it. It may
/// perch on a bubble, and then lives in the field's upper layer. Nothing harms it until its nest breaks.
class BallVulture final : public SpecialBall {
public:
    static BallVulture* create(int vIndex, int col, int row);
    explicit BallVulture(int vIndex) : SpecialBall(BALL_VULTURE), vIndex(vIndex) {}

    int getVIndex() const { return vIndex; }
    bool isIdle() const { return vultureState == State::Idle; }
    bool isEating() const { return vultureState == State::Eating; }
    void setCanBeCleaned(bool value) { cleanable = value; }

    /// Flies to a cell, which counts as its own from the take-off. With `leave` it goes on off the field.
    void showFly(Cell target, bool leave);
    /// Carries the nest to the cell of `victim`, which makes way for it, and then settles on `perch`.
    void showFlyReplaceNest(BallItem& victim, Cell perch);
    void updateLocalZOrder() { perchAbove(cell, 1); }

    bool touch(COLOR_BALLS, const BallItem*, int) override { return false; }
    bool canBeCleaned() const override { return cleanable; }
    bool canBeBoomByBullet() const override { return false; }
    bool onLostRoot(bool physics, bool keepVelocity) override;
    void preclear() override {}

private:
    enum class State { Idle, Eating, Flying };

    BallVultureNest* findNest() const;
    void onBallPlaced(BallItem& shot);
    void attackBall(BallItem* shot, Cell at);
    void completeAttack();
    void completeFly(bool leave);
    void completeFlyReplaceNest(Cell nestCell);
    /// Carries off a nest that was cut loose while the vulture was busy. False when the nest still hangs.
    bool rescueNest();
    void clear();

    void claimCell(Cell target);
    void fly(const std::string& clip, Cell target, float seconds, std::function<void()> onArrival);
    void face(bool right);
    /// Draws it over the bubble in a cell, when there is one.
    void perchAbove(Cell at, int margin);

    int vIndex;
    bool cleanable = false;
    State vultureState = State::Idle;
    engine::WeakPtr<BallItem> claimedBall;  // makes way for the nest that is being carried
};
