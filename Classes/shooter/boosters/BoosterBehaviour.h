#pragma once

#include <bitset>
#include <deque>

#include "engine/Engine.h"
#include "shooter/boosters/Boosters.h"
#include "shooter/boosters/PiranhaDesc.h"

class BallItem;
class ShooterGame;

/// Runs the boosters of a level, as a child of the field.
///
/// Those chosen for the level, or bought with a play-on, take their turns: each plays its effect, locks the cannon
/// meanwhile and then starts the next. The tornado and the piranha act on the field beside that queue.
class BoosterBehaviour final : public engine::Node {
public:
    static BoosterBehaviour* create();

    /// Forgets the chosen boosters and ends whatever they were doing.
    void reset();
    void setActive(BOOSTERS booster, bool on) { active[booster] = on; }
    /// While an effect plays the player can neither shoot nor swap.
    bool isLocked() const { return lockMask.any(); }

    void onGameActivate();
    void addQueueForPlayOn(BOOSTERS booster) { playOnQueue.push_back(booster); }
    void onPlayOnActivate() { animQueuePlayOn(); }
    /// Makes the next bullet tell the tutorials that it came with a play-on.
    void setNotifyPlayOn(bool on) { notifyPlayOn = on; }
    void decUsedBooster(BOOSTERS booster);

    /// Called after every shot.
    void shot();
    /// Called when the field has settled after a shot, with the level's bubbles at the start and now.
    void incBallPlaced(int levelCount, int fieldCount);
    /// A tornado trades a plain bubble in view for a lightning bubble or a bomb.
    void addTornado(BALL_TYPE kind);

    bool isPiranhaEnabled() const { return piranhaEnabled; }
    void setPiranhaEnabled(bool on) { piranhaEnabled = on; }
    bool isPiranhaCharged() const { return piranhaFill >= piranhaNeeded; }
    bool isPiranhaActing() const { return active[BOOSTER_PIRANHA]; }
    /// Feeds the meter with a matched group that burst at `worldPos`.
    void updatePiranha(BALL_TYPE type, COLOR_BALLS color, int count, engine::Vec2 worldPos);
    void applyPiranha();
    void resetPiranha();

private:
    static ShooterGame* field();
    /// The screen in this node's units.
    static engine::Size stageSize();
    engine::Vec2 positionOf(const BallItem* ball) const;

    void setLockedBy(BOOSTERS booster, bool on) { lockMask[booster] = on; }
    void animQueue();
    void animQueuePlayOn();
    void applyNext();
    void apply(BOOSTERS booster, bool fromStart);
    void playEffect(BOOSTERS booster);
    void onAnimFramesComplete(BOOSTERS booster);

    void applyAddBalls();
    void applyAddBall(int count);
    void applyBullet(bool fromStart);
    void loadBullet(bool keep);
    void applyCannonBall(bool keep);
    void applyThirdBall();
    void onAnimCompleteThirdBall();
    void applyAim();
    void applyTornado(bool keep);

    void showChargeTrail(COLOR_BALLS color, engine::Vec2 worldPos);
    void sendPiranha(BallItem* prey);
    void checkPiranhaAnimationsFinished();

    int shotCount = 0;
    std::bitset<BOOSTER_COUNT> active;  // still to be applied; for the piranha, attacking now
    std::bitset<BOOSTER_COUNT> lockMask;
    std::deque<BOOSTERS> startQueue;
    std::deque<BOOSTERS> playOnQueue;
    bool notifyPlayOn = false;

    bool piranhaEnabled = true;
    int piranhaFill = 0;
    int piranhaNeeded = 0;
    int piranhaEats = 0;
    int piranhasRunning = 0;
    PiranhaDesc piranhaDesc;
};
