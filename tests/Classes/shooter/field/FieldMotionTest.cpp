/*
 * Follows the bubble field as it scrolls, turns around a boss and loses bubbles at its edges. An
 * ordinary field hangs from its top row and shifts with its lowest row, while a boss field is held
 * together by the boss at its centre. The tests change the field through shots, added bubbles or
 * direct cuts, then let time pass and compare positions and what is left. The last two look at how
 * a boss searches for a target cell.
 */
#include "shooter/bosses/BossBall.h"
#include "tests/support/LevelTest.h"

using namespace engine;

namespace {

using FieldMotion = LevelTest;

constexpr char kBossLevel[] = R"({"mode": "boss", "boss": {"id": 1, "attack": 0, "in_sphere": 0}})";

// Goes from the cell to the screen and back into the game node, so the result includes the
// scrolling. A game must be running.
float heightOf(Cell cell) {
    const ShooterGame& game = *dynamic_cast<ShooterGame*>(&Driver::requireNode("ShooterGame"));
    return game.convertToNodeSpace(game.fieldToScreenPoint(cell)).y;
}

}  // namespace

TEST_F(FieldMotion, ALongFieldShowsItsLowestRowsAndComesDownAsItShrinks) {
    Rows rows(20, ". . . . . R");
    // Replaces row 0, so that its yellow carries the red column and is not popped with it.
    rows[0] = "B . . . . Y";
    open(rows);
    EXPECT_NEAR(heightOf({5, 19}), Driver::requireNode("boss_place").getPositionY() - 65, 0.1f);
    EXPECT_FALSE(ballAt(0, 0)->isOnScreen());

    // The shot lands under row 19 and pops the whole red column, leaving only row 0. That row then
    // hangs half a bubble below the top of the field.
    shootAt({5, 20}, COLOR_RED);
    run("until ready");
    EXPECT_NEAR(heightOf({0, 0}), ShooterGame::FIELD_TOP_SCREEN - BallItem::BALL_DIAM / 2, 1);
}

TEST_F(FieldMotion, TheFieldRisesAtOnceButLetsABurstBeSeenBeforeItComesDown) {
    Rows rows(20, ". . . . . R");
    rows[0] = "B . . . . Y";
    open(rows);
    const Node& holder = *field().getBallHolder();
    const float start = holder.getPositionY();
    field().addBall(BallItem::create(COLOR_YELLOW, 5, 20));
    field().checkField();
    run("wait 0.2");
    EXPECT_GT(holder.getPositionY(), start + 1) << "a new lowest row";
    run("until ready");

    // Cuts the column just below its yellow head, so that all the bubbles under it fall.
    field().dropBallOnCord({5, 1}, false, nullptr);
    const float beforeDescent = holder.getPositionY();
    run("wait 0.4");
    // The descent is held back for more than 0.4 seconds and is under way by 0.7.
    EXPECT_EQ(holder.getPositionY(), beforeDescent);
    run("wait 0.3");
    EXPECT_LT(holder.getPositionY(), beforeDescent - 1);
}

TEST_F(FieldMotion, AnEntranceThatStartsBelowTheRestingPlaceStillStartsTheLevel) {
    open({"R B"});
    field().activateGameLogic(false);
    field().resetGame(true);
    field().startGame(true);
    // Puts the holder slightly below its resting place, so the entrance has no way down to travel.
    // The level must start all the same.
    field().getBallHolder()->setPositionY(field().getBallHolder()->getPositionY() - 0.01f);
    field().updateFieldOffset();
    EXPECT_TRUE(field().isGamePhysicActive());
}

TEST_F(FieldMotion, ABossFieldHangsFromItsBossAndTurnsWithTheShots) {
    open({". . . . . Y", ". . . . . Y", ". . . . . 8", ". . . . B . . . . .", ". . . . B"}, kBossLevel);
    EXPECT_LT(field().getBossScreenPos().distance(Driver::requireNode("boss_place").getWorldPosition()), 0.1f);

    shootAt({4, 5}, COLOR_RED);
    EXPECT_LT(field().getSpin(), 0) << "a shot left of the centre";
    run("until ready");
    EXPECT_GT(Driver::requireNode("_centerNode").getRotation(), 1);
    const BallItem* ball = ballAt(5, 0);
    // The bubble stays upright although the node that carries it has turned.
    EXPECT_NEAR(ball->getNodeToWorldTransform().rotation(), 0, 0.5f);
    EXPECT_LT(ball->getWorldCenter().distance(field().fieldToScreenPoint({5, 0})), 1);

    // The yellow at the top loses its only link to the boss. The blue at (4, 4) keeps its own
    // through (4, 3).
    field().dropBallOnCord({5, 1}, false, nullptr);
    EXPECT_EQ(ballAt(5, 0), nullptr) << "the top row holds nothing here";
    EXPECT_NE(ballAt(4, 4), nullptr);
}

TEST_F(FieldMotion, BubblesThatTheSpinCarriesOutOfTheFieldVanishWithoutPoints) {
    open({"R B R B R 8 B R B R B"}, R"({"mode": "boss", "rotation": 5, "boss": {"id": 1}})");
    // Row 6 is far from the boss's row, so the fast spin soon swings the bubble out of the field.
    field().addBall(BallItem::create(COLOR_RED, 5, 6));
    run("wait 1");
    EXPECT_EQ(ballAt(5, 6), nullptr);
    EXPECT_EQ(field().getScore(), 0);
}

TEST_F(FieldMotion, WhatHangsOnlyFromABubbleThatLeavesABossFieldFallsWithIt) {
    open({". . . . . 8", ". . . . B", ". . . . B", ". . . B", ". . . B", ". . B"}, kBossLevel);
    // Row 6 lies beyond the edge, while the chain of blues down to (2, 5) stays inside.
    for (int col = 2; col <= 7; ++col) field().addBall(BallItem::create(COLOR_RED, col, 6));
    // Touches nothing but row 6, so it has to fall once that row is gone.
    BallItem* hanger = BallItem::create(COLOR_YELLOW, 7, 5);
    field().addBall(hanger);
    run("wait 1");
    EXPECT_EQ(ballAt(2, 6), nullptr);
    EXPECT_NE(ballAt(2, 5), nullptr) << "the row above stays";
    EXPECT_EQ(ballAt(7, 5), nullptr);
    EXPECT_TRUE(hanger->lost);
    // The boss and the five blues of the chain.
    EXPECT_EQ(field().getBallCount(), 6);
}

TEST_F(FieldMotion, AShotThatMissesABossFieldComesBackAndEarnsNothing) {
    open({"8 R"}, kBossLevel);
    run("shoot 110; wait 3");
    // The missed shot has not joined the field: only the boss and the red remain.
    EXPECT_EQ(field().getBallCount(), 2);
    EXPECT_EQ(field().getBallsInBarrels(), 1);
    EXPECT_EQ(field().getScore(), 0);
    EXPECT_TRUE(field().canShoot());
}

TEST_F(FieldMotion, AShotLostAsItMeetsASideWallFallsOnDownwards) {
    open({"8 R"}, kBossLevel);
    const flight::Bounds bounds = field().getFlightBounds();
    for (const float wall : {bounds.left, bounds.right}) {
        const float outwards = wall == bounds.left ? -1 : 1;
        const RefPtr<BallItem> shot = BallItem::create(COLOR_RED, -1, -1);
        shot->setTag(BallItem::TAG_FALLING_BALL);
        // One unit inside the wall and one above the bottom, heading out and down, so that a
        // single step crosses both limits.
        shot->setPosition({wall - outwards, bounds.bottom + 1});
        field().addChild(shot);
        shot->emit({outwards, -1});
        game().step();

        ASSERT_TRUE(shot->lost);
        const Vec2 velocity = shot->getPhysicsBody()->getVelocity();
        EXPECT_LT(velocity.y, 0) << wall;
        // Times outwards, the sideways speed is negative at either wall when the shot moves back
        // inwards.
        EXPECT_LT(velocity.x * outwards, 0) << "off the wall at " << wall;
        run("wait 0.5");
        EXPECT_LT(shot->getPositionY(), bounds.bottom) << wall;
    }
}

// Once only the innermost ring is left, a throw may land anywhere on it, however far an earlier search reached.
TEST_F(FieldMotion, TheTargetSearchMeasuresTheFieldAsItIsNow) {
    open({". R R R", "R 8 R R B", ". R R R"}, R"({"mode": "boss", "boss": {"id": 1, "attack": 0, "in_sphere": 0}})");
    ASSERT_NE(field().getRandomBallFromField(field().getBoss(), ShooterGame::kFarthest, true), nullptr);
    BallItem* last = ballAt(2, 1);
    // Clearing does not drop what is cut off, so the one neighbour at (2, 1) is all that remains
    // with the boss.
    for (BallItem* ball : field().getBalls()) {
        if (ball != field().getBoss() && ball != last) field().clearBall(ball);
    }
    EXPECT_EQ(field().getRandomBallFromField(field().getBoss(), ShooterGame::kFarthest, true), last);
}

// The bubbles beyond the boss's ring are left where they were, cut off: the search must not remember them.
TEST_F(FieldMotion, AnArmouredBossAloneFindsNoTarget) {
    open({". R R R", "R 8 R R B", ". R R R"}, R"({"mode": "boss", "boss": {"id": 1, "attack": 0, "in_sphere": 2}})");
    EXPECT_NE(field().getRandomBallFromField(field().getBoss(), ShooterGame::kFarthest, true), nullptr);
    for (BallItem* ball : field().getBalls()) {
        if (ball != field().getBoss() && hex::areNeighbours(ball->getGridPos(), field().getBoss()->getGridPos())) {
            field().clearBall(ball);
        }
    }
    // The farthest search runs twice, so that anything the first one left behind would show in the
    // second. A distance of zero or below finds nothing either.
    for (const int distance : {ShooterGame::kFarthest, ShooterGame::kFarthest, 0, -2}) {
        EXPECT_EQ(field().getRandomBallFromField(field().getBoss(), distance, true), nullptr);
    }
}
