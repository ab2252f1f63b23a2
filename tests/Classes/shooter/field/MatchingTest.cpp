/*
 * Checks what a landed shot sets off: matching groups burst in a wave, bubbles cut off from the
 * top fall towards the barrels, and the combo brings octopuses that score and clone. Recolouring,
 * point labels and the score's upper limit are covered too. Most tests lay out rows, shoot at a
 * chosen cell and then wait in small steps, because the grid changes at once while the bubbles'
 * nodes live on until their effects end. The waits are therefore part of what is checked.
 */
#include "data/GameData.h"
#include "shooter/field/OctopusSprite.h"
#include "tests/support/LevelTest.h"

using namespace engine;
using namespace shooter_event;
using testing::ElementsAre;

namespace {

class Matching : public LevelTest {
protected:
    /// "-" for a hidden octopus, else its type.
    std::string octopuses() {
        run("wait 0.5");
        std::string types;
        // The digit is computed as an int and appended as one character, so each octopus takes
        // exactly one place in the string, in the order of the field.
        for (const OctopusSprite* each : field().getOctopuses())
            types += each->isVisible() ? '0' + each->getType() : '-';
        return types;
    }

    /// Bursts a fresh pair above the cannon.
    void hit() {
        // Cell (5, 2) touches both (4, 1) and (5, 1), so the shot makes a group of three and
        // leaves the row above as it was.
        for (const int col : {4, 5}) field().addBall(BallItem::create(COLOR_RED, col, 1));
        shootAt({5, 2}, COLOR_RED);
    }
};

const std::string kBlueRow = "B B B B B B B B B B B";

}  // namespace

TEST_F(Matching, TwoStickAndThreeBurstInAWaveFromTheShot) {
    open({kBlueRow, "R R R R R . . . . ."});
    // The second yellow lands beside the first. Two are too few to burst, so both stay: 11 + 5 + 2
    // = 18.
    shootAt({5, 1}, COLOR_YELLOW);
    shootAt({5, 2}, COLOR_YELLOW);
    EXPECT_EQ(field().getMatchCount(), 2);
    EXPECT_EQ(field().getBallCount(), 18);

    const WeakPtr near = ballAt(3, 1);
    const WeakPtr far = ballAt(0, 1);
    shootAt({4, 2}, COLOR_RED);
    // The shot joins the five reds through (3, 1) and (4, 1), which makes six.
    EXPECT_EQ(field().getMatchCount(), 6);
    EXPECT_EQ(field().getScore(), 6 * GameData::getInstance()->getBallPoints(BALL_PLAIN));
    EXPECT_EQ(field().getSuccessfulShots(), 1);
    EXPECT_EQ(ballAt(0, 1), nullptr);
    // The grid cells are already empty, but the nodes wait for the wave: the near bubble is gone
    // after 0.15 seconds, the far one by 0.3.
    run("wait 0.15");
    EXPECT_FALSE(near);
    EXPECT_TRUE(far);
    run("wait 0.15");
    EXPECT_FALSE(far);
}

TEST_F(Matching, AFarBubbleOfABigGroupWaitsNoLongerThanTenStepsOfTheWave) {
    open({kBlueRow});
    // The strong reference keeps the bubble readable after it leaves the field, so its parent
    // shows whether it has burst.
    const RefPtr far = ballAt(10, 0);
    far->touch(COLOR_BLUE, nullptr, 12);
    far->onLostRoot(false, false);
    run("wait 0.55");
    EXPECT_TRUE(far->getParent());
    run("wait 0.1");
    EXPECT_FALSE(far->getParent());
}

TEST_F(Matching, CutOffBubblesFallIntoTheBarrelsAndATopCellCountsOnce) {
    open({"B . . . . R . . . . B", ". . . . R R . . . .", ". . . . Y . G . . . ."});
    EXPECT_EQ(field().getGoalProgress(), 8);
    const auto& falls = record(kBallsStartFall);
    const auto& freed = record(kBallLostRoot);
    shootAt({5, 2}, COLOR_RED);
    // The burst takes the reds that held the yellow and the green, and those two fall. Of the
    // bubbles burst only (5, 0) sat in the top row, so the goal rises by one, from 8 to 9.
    EXPECT_EQ(falls.front().valueOr(0), 2);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].get<BallItem>()->getGridPos(), (Cell{5, 0}));
    EXPECT_EQ(field().getGoalProgress(), 9);

    const int beforeBarrels = field().getScore();
    run("wait 6");
    EXPECT_EQ(field().getBallsInBarrels(), 2);
    EXPECT_EQ(field().getFallingCount(), 0);
    // Two bubbles earn at least the points of barrel 1 each; the barrels they land in may give
    // more.
    EXPECT_GE(field().getScore() - beforeBarrels, 2 * GameData::getInstance()->getBarrelPoints(1));
}

TEST_F(Matching, WhatTheDropQueueTakesLetsGoOfWhatHungFromIt) {
    open({"B . . . . R . . . . B", ". . . . . R . . . .", ". . . . . Y . . . . ."});
    field().addDropBallsToQueue({ballAt(5, 1)}, true, nullptr);
    // The queue is worked off here. The yellow below has lost its only hold and goes too, so of
    // five bubbles the three in the top row remain.
    field().checkField();
    EXPECT_EQ(ballAt(5, 1), nullptr);
    EXPECT_EQ(ballAt(5, 2), nullptr);
    EXPECT_EQ(field().getBallCount(), 3);
}

TEST_F(Matching, NudgedBubblesWobbleAndComeBackToTheirCells) {
    open({kBlueRow, "Y Y Y Y Y Y Y Y Y Y"});
    shootAt({5, 2}, COLOR_RED);
    run("wait 0.1");
    // The red shot matches nothing, so its yellow neighbour stays in the grid and is only pushed
    // off its centre for a moment.
    EXPECT_GT(ballAt(5, 1)->getPosition().distance(hex::centerOf({5, 1})), 0.5f);
    run("wait 3");
    for (const BallItem* ball : field().getBalls()) EXPECT_LT(ball->getPosition().distance(ball->hex2nodePos()), 0.5f);
}

TEST_F(Matching, TheComboBringsOctopusesAndAMissSendsTheTwoStrongestAway) {
    open({kBlueRow});
    for (int i = 0; i < 5; ++i) hit();
    EXPECT_EQ(octopuses(), "00102-");
    for (int i = 0; i < 4; ++i) hit();
    EXPECT_EQ(octopuses(), "101021");
    shootAt({1, 1}, COLOR_YELLOW);
    // The 2 goes first. Of the three octopuses of type 1 that tie for second place, the rightmost
    // goes.
    EXPECT_EQ(octopuses(), "1010--");
    EXPECT_EQ(GameData::getInstance()->comboStep, 0);
}

TEST_F(Matching, ABubbleBouncesOnAnOctopusForRisingPoints) {
    open({kBlueRow}, R"({"octopuses": [false, true, true]})");
    OctopusSprite* octopus = field().getOctopuses()[1];
    const OctopusData plain = GameData::getInstance()->getOctopusData(OCTOPUS_PLAIN);

    const RefPtr ball = BallItem::create(COLOR_RED, -1, -1);
    ball->setPosition(field().convertToNodeSpace(octopus->getWorldPosition()) + Vec2(0, 200));
    field().addChild(ball, 0, BallItem::TAG_FALLING_BALL);
    ball->callLostRoot();
    // Letting go gives the bubble a velocity of its own; clearing it makes the bubble drop
    // straight onto the octopus 200 below.
    ball->getBody()->setVelocity({});
    game().until("a bounce", [] { return field().getScore() > 0; });
    EXPECT_EQ(field().getScore(), plain.points);
    run("wait 0.1");
    EXPECT_GT(ball->getBody()->getVelocity().y, 100);

    // Asking for the points also counts a bounce. The real one was the first, so the loop starts
    // at 2; after the last step the count starts over, and another octopus keeps its own.
    for (int step = 2; step <= plain.steps; ++step) EXPECT_EQ(octopus->getPointsForBall(ball), step * plain.points);
    EXPECT_EQ(octopus->getPointsForBall(ball), plain.points);
    EXPECT_EQ(field().getOctopuses()[2]->getPointsForBall(ball), plain.points);
}

TEST_F(Matching, TheStrongestOctopusClonesUntilItsHitsOrItsTimeAreUsedUp) {
    open({kBlueRow});
    OctopusSprite* octopus = field().getOctopuses()[0];
    const OctopusData cloning = GameData::getInstance()->getOctopusData(OCTOPUS_CLONING);
    const RefPtr ball = BallItem::create(COLOR_GREEN, -1, -1);

    // The octopus was hidden, so show returns true; further down it is already out and the same
    // call returns false.
    EXPECT_TRUE(octopus->show(OCTOPUS_CLONING, {}));
    for (int hits = 0; hits < cloning.max_hits; ++hits) {
        EXPECT_EQ(octopus->getType(), OCTOPUS_CLONING);
        octopus->hit(ball);
    }
    EXPECT_EQ(octopus->getType(), OCTOPUS_PLAIN);
    game().step();
    // Several hits came within one frame, yet only one set of duplicates is falling.
    EXPECT_EQ(field().getFallingCount(), cloning.duplicates) << "one request a frame";

    run("wait 10");
    EXPECT_FALSE(octopus->show(OCTOPUS_CLONING, {}));
    // A single hit does not use up the limit, so here the timer has to turn the octopus back.
    octopus->hit(ball);
    game().wait(cloning.timer + 0.1f);
    EXPECT_EQ(octopus->getType(), OCTOPUS_PLAIN);
}

TEST_F(Matching, RecolouringPaintsOneColourAndTheQueueFollows) {
    open({"R R B B B Y R3"});
    ShooterGame::ColorCounts counts;
    EXPECT_EQ(field().getRepaintColor(ballAt(0, 0)), COLOR_YELLOW);
    EXPECT_EQ(field().getActiveBallColorCounts(counts, COLOR_RED), COLOR_BLUE);

    // COLOR_NONE leaves the choice to the field, which takes the yellow that getRepaintColor gave
    // above.
    field().repaintCurrentBalls(ballAt(0, 0), COLOR_NONE);
    EXPECT_EQ(ballAt(1, 0)->getBallColor(), COLOR_YELLOW);
    EXPECT_EQ(ballAt(6, 0)->getBallColor(), COLOR_RED) << "under ice";
    field().repaintCurrentBalls(ballAt(2, 0), COLOR_YELLOW);
    EXPECT_THAT(field().getActiveColors(), ElementsAre(COLOR_YELLOW, COLOR_RED));
    // No blue bubble is left after the second repaint, so no blue shot may wait in the queue
    // either.
    EXPECT_FALSE(field().findBullet(BALL_PLAIN, COLOR_BLUE).exists());
}

TEST_F(Matching, PointsEarnedAtOneSpotFloatUpAsOneLabel) {
    open({kBlueRow});
    const auto labels = [] {
        std::vector<std::string> texts;
        for (const Node* child : field().getChildren()) {
            if (const auto* label = dynamic_cast<const Label*>(child); label && label->getParent())
                texts.push_back(label->getString());
        }
        std::ranges::sort(texts);
        return texts;
    };
    const Vec2 spot(300, 400);
    const int before = field().getScore();
    field().addMovablePoints(50, spot);
    run("wait 0.3");
    field().addMovablePoints(50, spot + Vec2(10, 0));
    field().addMovablePoints(100, spot + Vec2(0, 60));  // a cell away: its own
    field().addScalablePoints(10, spot);                // another kind of label: its own
    // The two awards of 50, only 10 apart, have become one +100; the other +100 is the separate
    // award 60 higher.
    EXPECT_THAT(labels(), ElementsAre("+10", "+100", "+100"));
    EXPECT_EQ(field().getScore(), before + 210);
    run("wait 0.3");
    EXPECT_EQ(labels().size(), 3u) << "the joined label starts its rise again";
    run("wait 0.3");
    EXPECT_THAT(labels(), testing::IsEmpty());
}

TEST_F(Matching, ABurstTakesTheColourOfItsBubble) {
    open({kBlueRow});
    shootAt({5, 1}, COLOR_BLUE);
    std::vector<Color3B> tints;
    field().getBallHolder()->walk([&](Node& node) {
        if (dynamic_cast<Sprite*>(&node) && !dynamic_cast<BallItem*>(&node)) tints.push_back(node.getColor());
    });
    EXPECT_GE(std::ranges::count(tints, BallItem::burstTint(COLOR_BLUE)), 2 * 3);
    // If the tint were white, untinted sprites would satisfy the count above.
    EXPECT_NE(BallItem::burstTint(COLOR_BLUE), kWhite);
}

TEST_F(Matching, TheScoreStopsAtItsLargestRatherThanTurningNegative) {
    open({kBlueRow});
    // Adding 10 to a score 5 below the maximum would overflow an int, so the sum has to be limited
    // before it is stored.
    field().addScalablePoints(std::numeric_limits<int>::max() - 5, {});
    field().addScalablePoints(10, {});
    EXPECT_EQ(field().getScore(), std::numeric_limits<int>::max());
}
