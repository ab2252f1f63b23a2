// The ten bosses. They differ in their looks and in the bubble that they throw; a hollow one unless said otherwise.
#pragma once

#include "shooter/bosses/BossBall.h"

/// A boss whose bubbles have a colour, drawn from the level's colours or from those still on the field.
class ColorThrowingBoss : public BossBall {
public:
    BallItem* getSpecialBall(Cell target, engine::Node* parent) override;
    BallItem* getSpecialBall(const BallItem& ball) override;

protected:
    enum class Colors { OfTheLevel, OnTheField };

    ColorThrowingBoss(const Traits& traits, Colors colors) : BossBall(traits), colors(colors) {}
    virtual BallItem* createBall(COLOR_BALLS ballColor, Cell target) = 0;

private:
    Colors colors;
};

class BossBallFrog final : public BossBall {
public:
    BossBallFrog() : BossBall({.layout = "res/balls/BossBallFrog", .model = 1, .attacksNeighbour = true}) {}
};

/// Throws chameleon bubbles.
class BossBallChameleon final : public ColorThrowingBoss {
public:
    BossBallChameleon()
        : ColorThrowingBoss(
              {.layout = "res/balls/BossBallChameleon", .model = 2, .attacksNeighbour = true, .attackTime = 6.0f},
              Colors::OfTheLevel) {}

private:
    BallItem* createBall(COLOR_BALLS ballColor, Cell target) override;
};

/// Throws frozen bubbles.
class BossBallWalrus final : public ColorThrowingBoss {
public:
    BossBallWalrus()
        : ColorThrowingBoss({.layout = "res/balls/BossBallWalrus", .model = 3, .attacksNeighbour = true},
                            Colors::OfTheLevel) {}

private:
    BallItem* createBall(COLOR_BALLS ballColor, Cell target) override;
};

/// Throws Tesla bubbles, switched off.
class BossBallPoddle final : public BossBall {
public:
    BossBallPoddle() : BossBall({.layout = "res/balls/BossBallPoddle", .model = 4, .keepThrowsOffBoss = true}) {}
    BallItem* getSpecialBall(Cell target, engine::Node* parent) override;
};

/// Throws spiked bubbles, whose thorns come out as they land.
class BossBallPorcupine final : public BossBall {
public:
    BossBallPorcupine()
        : BossBall({.layout = "res/balls/BossBallPorcupine",
                    .model = 5,
                    .keepThrowsOffBoss = true,
                    .meterFullSound = "BossEnergyCharging"}) {}
    BallItem* getSpecialBall(Cell target, engine::Node* parent) override;

private:
    void onThrowLanded(BallItem& ball) override;
};

/// Throws gravity totems of either sign.
class BossBallPig final : public BossBall {
public:
    BossBallPig() : BossBall({.layout = "res/balls/BossBallPig", .model = 6, .keepThrowsOffBoss = true}) {}
    BallItem* getSpecialBall(Cell target, engine::Node* parent) override;
};

/// Throws ghosts.
class BossBallHenryPuss final : public ColorThrowingBoss {
public:
    BossBallHenryPuss()
        : ColorThrowingBoss({.layout = "res/balls/BossBallHenryPuss", .model = 9, .keepThrowsOffBoss = true},
                            Colors::OnTheField) {}

private:
    BallItem* createBall(COLOR_BALLS ballColor, Cell target) override;
};

/// Only blusters at shots that land; it takes a lost shot to make it throw.
class BossBallDevipups final : public BossBall {
public:
    BossBallDevipups() : BossBall({.layout = "res/balls/BossBallDevipups"}) {}

private:
    void incShoot(const BallItem* shot) override;
};

/// The walrus again, throwing diamonds.
class BossBallDiamond final : public BossBall {
public:
    BossBallDiamond()
        : BossBall(
              {.layout = "res/balls/BossBallWalrus", .model = 3, .keepThrowsOffBoss = true, .attacksNeighbour = true}) {
    }
    BallItem* getSpecialBall(Cell target, engine::Node* parent) override;
};

class BossBallChameleonDark final : public BossBall {
public:
    BossBallChameleonDark()
        : BossBall({.layout = "res/balls/BossBallChameleonDark", .model = 11, .attacksNeighbour = true}) {}
};
