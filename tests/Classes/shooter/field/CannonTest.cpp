/*
 * Exercises the cannon from touch to landing: aiming, firing, swapping balls, paid bonuses, ghosts
 * that swallow a ball, hints and the tutorial's locks. Touches go in as world points around the
 * cannon, and the results are read from the field's counters, the cannon's places and recorded
 * events. Many steps need the field to be ready first, since a shot or swap still under way can
 * block the next one. Tests that need an exact situation load balls or dispatch events directly.
 */
#include "app/GameController.h"
#include "game/PlayerInventory.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/boosters/BBonusFireball.h"
#include "shooter/boosters/BBonusKraken.h"
#include "shooter/field/AimLine.h"
#include "tests/support/LevelTest.h"
#include "tips/RicochetTips.h"
#include "tips/SwapTips.h"
#include "tutorial/TutorialManager.h"

using namespace engine;
using namespace shooter_event;

namespace {

class Cannon : public LevelTest {
protected:
    // Gives the world point 150 field units from the cannon, with 0 degrees to the right and 90
    // straight up.
    static Vec2 thumb(float degrees) {
        return field().convertToWorldSpace(field().getCannonPos() + Vec2::forAngle(toRadians(degrees)) * 150);
    }

    template <class T>
    static T* findInScene() {
        T* found = nullptr;
        // Keeps the first match of the walk, and gives null when the scene holds no such node.
        director().getRunningScene()->walk([&](Node& node) { found = found ? found : dynamic_cast<T*>(&node); });
        return found;
    }

    static std::vector<Vec2> aimDots() {
        std::vector<Vec2> dots;
        // Needs an AimLine in the scene, as the result of the search is used unchecked. Hidden
        // dots are left out, so an empty list means that no aim is shown.
        for (const Node* dot : findInScene<AimLine>()->getChildren()) {
            if (dot->isVisibleInTree()) dots.push_back(dot->getPosition());
        }
        return dots;
    }

    static int fireballs() {
        return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::BonusFireball);
    }

    /// A level whose ghost has just asked for a ball.
    BallGhost* startSwallow() {
        open({"B Y B Y B R12 Y B Y B Y"});
        auto* ghost = dynamic_cast<BallGhost*>(ballAt(5, 0));
        // Brings the ghost, the R12 in column 5, to its activation count without firing any shots.
        for (int i = 0; i < BallGhost::ACTIVATION_MOVES_COUNT; ++i) ghost->incMoves();
        return ghost;
    }

    /// Whether the field offers its hint for a red ball, which only a ricochet can take to its group, when a yellow
    /// one waits behind it.
    bool loadRedBehindYellow() {
        // The first hint of the attempt may have been spent on the colour that was drawn at the start.
        field().activateGameLogic(false);
        field().resetGame(true);
        field().startGame(true);
        field().chargeColorBall(COLOR_YELLOW);
        // Charged last, so red sits in front and yellow behind it.
        field().chargeColorBall(COLOR_RED);
        run("until ready");
        return findInScene<RicochetTips>() != nullptr;
    }
};

// No two neighbours share a colour, so there is no group to begin with.
const std::string kStripes = "R B Y G R B Y G R B Y";
const std::vector<std::string> kRicochetOnly{". R R . . . . . . . .", ". Y Y Y . . . . . .", ". . . Y Y"};

}  // namespace

TEST_F(Cannon, AShotFliesThroughTheDotsOfItsAimLinePastWallsAndOctopuses) {
    options.size = {480, 852};
    open({kStripes}, R"({"octopuses": [true, true, true, true, true, true]})");
    field().activateAim();
    for (const float degrees : {17.0f, 40.0f, 97.0f, 162.0f}) {
        run("until ready");
        input().touchBegan(thumb(degrees));
        const auto dots = aimDots();
        // More dots than kAimDots shows that activateAim() has lengthened the line.
        ASSERT_GT(dots.size(), ShooterGame::kAimDots) << degrees;
        input().touchEnded(thumb(degrees));

        std::vector<Vec2> flown;
        // Steps the game frame by frame and notes the shot's place until it is no longer flying.
        for (; field().getFlyingShot(); game().step()) flown.push_back(field().getFlyingShot()->getPosition());
        // Measured along the unfolded line, a dot and the nearest frame must differ by less than a step and not
        // sideways.
        for (const Vec2 dot : std::span(dots).first(dots.size() - 1)) {
            const Vec2 gap = dot - *std::ranges::min_element(flown, {}, [dot](Vec2 at) { return at.distance(dot); });
            // Near a side wall the shot can turn between two frames, so the nearest frame may lie
            // off the line; the sideways check is waived there.
            const bool atWall = std::abs(dot.x - ShooterGame::FIELD_WIDTH / 2) > 290;
            const Vec2 heading = Vec2::forAngle(toRadians(degrees));
            // The cross product with a unit heading is the distance from the line. Each ricochet
            // mirrors the heading, so the smaller result of the two directions counts.
            const float sideways = std::min(std::abs(gap.cross(heading)), std::abs(gap.cross({-heading.x, heading.y})));
            // Frames are at most kMaxStep apart, so a dot between two of them is within half a
            // step of the nearer one.
            EXPECT_LE(gap.length(), flight::kMaxStep / 2 + 0.1f) << degrees;
            EXPECT_TRUE(atWall || sideways < 0.1f) << degrees << " at " << dot;
        }
    }
}

TEST_F(Cannon, FlatCrossedAndHastyAimsFireNothing) {
    open({kStripes});
    game().tap(thumb(4));
    // The drag starts above the cannon and ends below it.
    game().drag(thumb(80), thumb(-60));
    input().touchBegan(thumb(80));
    input().touchMoved(thumb(0));
    input().touchEnded(thumb(0));
    EXPECT_EQ(field().getShotsFired(), 0);

    const auto& releases = record(kEmitterEndMove);
    // The two points average to 75 below the cannon, their sideways parts cancelling, and 45 is
    // added back. At a field scale of 1 the tap lands 30 below it and still aims at 90 degrees.
    game().tap(thumb(-30) * 0.5f + thumb(-150) * 0.5f + Vec2(0, 45));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_NEAR(releases[0].valueOr(0.0f), 90, 0.1f) << "from below the cannon";
    run("wait 0.6");
    game().tap(thumb(60));
    // The last two taps together add just one shot.
    EXPECT_EQ(field().getShotsFired(), 1);
    EXPECT_TRUE(aimDots().empty());
}

TEST_F(Cannon, ATapOnTheNextBallRotatesTheBallsAndADragFromItAims) {
    open({kStripes});
    field().activateThirdBall();
    // The colour loaded last is in front, so the places hold red, blue, yellow.
    for (const COLOR_BALLS color : {COLOR_YELLOW, COLOR_BLUE, COLOR_RED}) load(color);
    const Vec2 nextBall = field().getCannonPlace(1)->getWorldPosition();
    game().tap(nextBall);
    // Red is 0, blue 1 and yellow 2 here: the tap turned [0,1,2] into [1,2,0], with the front ball
    // going to the back.
    EXPECT_EQ(run("until ready; state")["level"]["cannon"].dump(), "[1,2,0]");
    EXPECT_EQ(field().getCannonBall(2)->getBallColor(), COLOR_RED);
    EXPECT_LT(field().getCannonBall(0)->getPosition().distance(field().getCannonPos()), 0.1f);

    // Doubling the thumb point and taking the cannon's place away once leaves a point at the same
    // angle but 300 units out. It lies below the cannon, and the drag still fires.
    game().drag(nextBall, thumb(-130) * 2 - field().convertToWorldSpace(field().getCannonPos()));
    EXPECT_EQ(field().getShotsFired(), 1);
    EXPECT_EQ(field().getFlyingShot()->getBallColor(), COLOR_BLUE);
}

TEST_F(Cannon, AShotWithoutAFreeCellEndsAndTheNextOneFires) {
    open({kStripes});
    const auto& displaced = record(kBallDisplaced);
    release({5, 1});
    // The cell that the shot reaches within its first step; filling it leaves the shot nowhere to
    // go.
    const Cell muzzle = hex::cellAt(field().screenToFieldPoint(field().getCannonPos() + Vec2(0, flight::kMaxStep)));
    BallItem* plug = BallItem::create(COLOR_RED, muzzle.col, muzzle.row);
    field().addBall(plug);
    game().step();
    EXPECT_EQ(displaced.size(), 1u);
    run("shoot 60");
    EXPECT_EQ(field().getShotsFired(), 2);
}

TEST_F(Cannon, AShotCaughtBetweenTheWallsIsBentDownAtItsTwentiethRicochet) {
    open({kStripes});
    const auto& displaced = record(kBallDisplaced);
    release({5, 1});
    // Holds the shot so that it can still be read after the field lets go of it.
    const RefPtr<BallItem> shot = field().getFlyingShot();
    // An almost level heading would bounce between the walls practically without end.
    shot->emit({1, 0.001f});
    int ricochets = 0;
    // The frame limit keeps a shot that is never bent down from hanging the test.
    for (int frame = 0; frame < 2000 && field().getFlyingShot(); ++frame) {
        const float before = shot->getDirection().x;
        game().step();
        // A change of sideways direction counts as a ricochet only while the shot is still flying,
        // so its removal is not counted.
        if (field().getFlyingShot() && shot->getDirection().x != before) ++ricochets;
        if (ricochets < 20) {
            EXPECT_FLOAT_EQ(shot->getDirection().y, 0.001f);
        }
    }
    EXPECT_EQ(ricochets, 20);
    EXPECT_EQ(displaced.size(), 1u) << "lost below the field";
}

TEST_F(Cannon, ABonusIsPaidOnceAndComesBackWhenItIsNotFired) {
    open({kStripes});
    // Adding the difference brings the stock to exactly 5, whatever it held before.
    PlayerInventory::addRes(InventoryResourceType::BonusFireball, 5 - fireballs(), false, false);
    const BulletData loaded = field().getBulletByIndex(0);
    field().chargeBonus(BONUS_FIREBALL);
    field().chargeBonus(BONUS_FIREBALL);
    // The second charge of the same bonus costs nothing more.
    EXPECT_EQ(fireballs(), 4);
    field().disarmBonuses();
    EXPECT_EQ(field().getBulletByIndex(0), loaded);
    EXPECT_EQ(fireballs(), 5);

    field().chargeBonus(BONUS_BULLET);
    field().disarmBonuses();
    // Disarming takes back the fireball but leaves this bonus loaded.
    EXPECT_TRUE(field().checkBoostetInCannon(0, BONUS_BULLET));

    field().chargeBonus(BONUS_FIREBALL);
    field().activateThirdBall();
    restart();
    // A restart refunds the unfired fireball too, and closes the third place.
    EXPECT_EQ(fireballs(), 5);
    EXPECT_EQ(field().getPlaceCount(), 2);
}

TEST_F(Cannon, EmptyPlacesAreHarmless) {
    open({kStripes}, R"({"stackSize": 1})");
    field().activateThirdBall();
    field().onNextTouchScript();
    field().showAnimationBullet({});
    field().checkStack();
    // An empty place does not match even BONUS_NONE.
    EXPECT_FALSE(field().checkBoostetInCannon(2, BONUS_NONE));
    field().addBubbles(2, false);
    EXPECT_EQ(field().getCannonBall(2)->getBallColor(), field().getBulletByIndex(2).color);
}

TEST_F(Cannon, AGhostThatBurstsWhileItSwallowsGivesTheBallBack) {
    const WeakPtr ghost = startSwallow();
    // The swallowed ball is already taken off the 20 shots while it is still on its way.
    EXPECT_EQ(field().getShotsLeft(), 19);
    EXPECT_FALSE(field().canShoot());
    field().dropBallOnCord({5, 0}, false, nullptr);
    run("until ready; wait 3");
    EXPECT_EQ(field().getShotsLeft(), 20);
    EXPECT_FALSE(ghost);
}

TEST_F(Cannon, AGhostsBallThatLandsAfterTheEndDoesNotBlockAPlayOn) {
    startSwallow();
    // Lets the swallow finish, so that the burst has a ball to send back.
    run("until ready");
    field().dropBallOnCord({5, 0}, false, nullptr);
    field().setGameComplete(true);
    run("wait 5");
    // The level had ended before the ball landed, so it is not added to the 19 shots.
    EXPECT_EQ(field().getShotsLeft(), 19);
    field().addBubbles(5, true);
    run("wait 0.3");
    EXPECT_TRUE(field().canShoot());
}

TEST_F(Cannon, ARestartEndsTheFlightsOfAGhost) {
    startSwallow();
    field().dropBallOnCord({5, 0}, false, nullptr);
    restart();
    run("wait 5");
    // The full 20 shows that no old flight has added a ball to the new game.
    EXPECT_EQ(field().getShotsLeft(), 20);
    EXPECT_TRUE(field().canShoot());
}

TEST_F(Cannon, HintsOfferARicochetAndThenASwapOnceEach) {
    open(kRicochetOnly);
    EXPECT_TRUE(loadRedBehindYellow());

    // Each call moves to the next hint: the ricochet gives way to the swap, and the swap to none.
    field().activateTipsShot();
    EXPECT_FALSE(findInScene<RicochetTips>());
    EXPECT_TRUE(findInScene<SwapTips>());
    field().activateTipsShot();
    EXPECT_FALSE(findInScene<SwapTips>());
}

TEST_F(Cannon, HintsAreForTheFirstLevelsOfTheMainMapOnly) {
    overlay.write("levels/015.json", levelText(kRicochetOnly));
    overlay.write("levels/016.json", levelText(kRicochetOnly));
    const struct {
        const char* level;
        const char* mapPrefix;
        bool hinted;
    } cases[] = {{"level 15", "", true}, {"level 16", "", false}, {"level 15", "fair", false}};
    for (const auto& c : cases) {
        run(c.level);
        // Set after the level is opened and cleared after each case, because the controller is
        // shared and the prefix would carry over.
        GameController::getInstance()->mapPrefix = c.mapPrefix;
        EXPECT_EQ(loadRedBehindYellow(), c.hinted) << c.level << " " << c.mapPrefix;
        GameController::getInstance()->mapPrefix.clear();
    }
}

TEST_F(Cannon, TheTutorialCanHoldBackAShotOrASwap) {
    open({kStripes});
    TutorialManager* tutorial = TutorialManager::getInstance();
    const auto& releases = record(kEmitterEndMove);
    tutorial->setStateParam(TUTOR_STATE_NO_SHOT, true);
    game().tap(thumb(60));
    EXPECT_EQ(releases.size(), 1u) << "the tutorial hears the release before it decides";
    EXPECT_EQ(field().getShotsFired(), 0);
    EXPECT_EQ(field().getShotsLeft(), 20);
    EXPECT_TRUE(aimDots().empty());

    tutorial->setStateParam(TUTOR_STATE_NO_SHOT, false);
    tutorial->setStateParam(TUTOR_STATE_NO_SWAP, true);
    const Vec2 nextBall = field().getCannonPlace(1)->getWorldPosition();
    // Read only once the shot before has settled, so that a later difference can come from the tap
    // alone.
    const std::string loaded = run("until ready; state")["level"]["cannon"].dump();
    game().tap(nextBall);
    EXPECT_EQ(run("wait 0.5; state")["level"]["cannon"].dump(), loaded);

    tutorial->setStateParam(TUTOR_STATE_NO_SWAP, false);
    game().tap(nextBall);
    EXPECT_NE(run("wait 0.5; state")["level"]["cannon"].dump(), loaded);
    game().tap(thumb(60));
    EXPECT_EQ(field().getShotsFired(), 1);
}

TEST_F(Cannon, AKrakenHoldsTheNextShotLongerThanAnyOtherShot) {
    open({kStripes});
    const struct {
        RefPtr<BallItem> shot;
        float heldFor;
    } cases[] = {{BBonusKraken::create(-1, -1), 3.2f}, {BBonusFireball::create(-1, -1), 0}};
    for (const auto& c : cases) {
        run("until ready");
        // Announces the shot without firing it, so only the holding time is measured.
        events().dispatch(kEmitterShoot, c.shot.get());
        game().wait(c.heldFor - 0.1f);
        EXPECT_EQ(field().canShoot(), c.heldFor == 0) << c.heldFor;
        // The two waits bracket the limit: the kraken still blocks at 3.1 seconds and is free at
        // 3.3.
        game().wait(0.2f);
        EXPECT_TRUE(field().canShoot()) << c.heldFor;
    }
}
