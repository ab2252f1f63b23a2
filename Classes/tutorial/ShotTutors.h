#pragma once

#include <vector>

#include "shooter/field/HexGrid.h"
#include "tutorial/TutorialBase.h"

class BallItem;
class ShooterGame;

/// The screens that teach the first moves of the shooter: aim at a group (level 1), see where freed bubbles go
/// (after the first shot), bounce a shot off the wall (level 2) and swap the cannon's bubbles (level 3).
///
/// An aiming screen shows the line that it wants the shot to take. While the finger is down the hand and the text
/// step aside; a release within a few degrees of the line closes the screen and sends the shot exactly along the line,
/// any other release fires nothing and shows the hand again.
class AimingTutor : public TutorialBase {
public:
    /// How far off the shown line a released aim may be, in degrees.
    static constexpr float kAimTolerance = 5;

    void showTutor(engine::Node* holder) override;
    void hideTutor() override;
    /// The cannon and its bubble, raised above the darkness.
    std::vector<const engine::Node*> keptClear() const override;

    float getAimAngle() const { return aimAngle; }
    bool isAiming() const { return aiming; }

protected:
    AimingTutor(std::string name, std::string layoutPath, std::vector<Cell> targets, Cell aimCell);

    void loadTutor() override;
    void releaseTutor() override;
    /// Lays the line, the target places and the cursor from the cannon G to the target T (both in the line's parent
    /// space) and answers the angle in degrees at which the shot must leave.
    virtual float placeAim(ShooterGame& game, engine::Vec2 target, engine::Vec2 cannon) = 0;
    engine::Node* layoutNode(const char* name) const;

private:
    void onBeginMove();
    void onEndMove(float angle);
    void showHints(bool visible);
    void liftCannon(float globalZ);

    std::string layoutPath;
    std::vector<Cell> targets;
    Cell aimCell;
    float aimAngle = 0;
    bool aiming = false;
    std::vector<engine::Listener> listeners;
    engine::WeakPtr<BallItem> liftedShot;
};

/// Level 1: a straight shot at the group at the top.
class FirstShotTutor final : public AimingTutor {
public:
    static FirstShotTutor* create(const std::string& name);
    FirstShotTutor(std::string name);

private:
    float placeAim(ShooterGame& game, engine::Vec2 target, engine::Vec2 cannon) override;
};

/// Level 2: a shot off the right wall into the group low on the right.
class RicochetShotTutor final : public AimingTutor {
public:
    static RicochetShotTutor* create(const std::string& name);
    RicochetShotTutor(std::string name);

    /// Where the straight line from the cannon to the target mirrored about the wall at x meets the wall.
    static engine::Vec2 bouncePoint(engine::Vec2 cannon, engine::Vec2 target, float wallX);

private:
    float placeAim(ShooterGame& game, engine::Vec2 target, engine::Vec2 cannon) override;
};

/// After the first shot: invisible until the field frees bubbles, then a hole over each freed one and over the goal
/// counter, with two hands that point at them in turn. A tap 1.5 s after the last freed bubble closes it.
class KnotTutor final : public TutorialBase {
public:
    static constexpr float kCloseDelay = 1.5f;

    static KnotTutor* create(const std::string& name);
    KnotTutor(std::string name);

    void showTutor(engine::Node* holder) override;
    void logComplete() override;
    bool isKnotShown() const { return knotShown; }

private:
    void loadTutor() override;
    void releaseTutor() override;
    void onClose() override;
    void startCursoresAnim();
    void onBallLostRoot(const BallItem* ball);
    std::vector<engine::Node*> hands() const override { return {cursor, counterCursor}; }
    engine::Timeline* handTimeline(const engine::Node* hand) const override {
        return hand == counterCursor ? counterTimeline.get() : TutorialBase::handTimeline(hand);
    }
    void standClearOfBothHands();

    engine::Node* counterCursor = nullptr;
    engine::RefPtr<engine::Timeline> counterTimeline;
    engine::Listener lostRootListener;
    bool knotShown = false;
    bool counterNext = false;
};

/// Level 3: the bubble in the cannon matches nothing, the next one does; a tap on the next one swaps them.
class BallSwapTutor final : public TutorialBase {
public:
    static BallSwapTutor* create(const std::string& name);
    BallSwapTutor(std::string name);

    void showTutor(engine::Node* holder) override;

private:
    void loadTutor() override;
    void releaseTutor() override;
    /// The touch panel's tap: the cannon's balls swap as a tap on the next ball would, and the screen closes.
    void onClose() override { clickOnSwap(); }
    void clickOnSwap();
    void onGameStart();
    /// Shows the screen once the field has started and no popup or comic stands over it.
    void showWhenUncovered();

    engine::Listener gameStartListener;
};
