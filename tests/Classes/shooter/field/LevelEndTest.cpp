/*
 * Plays levels to their end and checks what follows: the order of effect and result, when an ended
 * level may go on, what a restart frees, and that a seed fixes the outcome. The tests open a level
 * from text, start recording events before the shot that ends it, and then read the field once the
 * game has run on. Whole levels are played by autoplay, on several screen sizes.
 */
#include "tests/support/LevelTest.h"

using namespace engine;
using namespace shooter_event;

namespace {

using LevelEnd = LevelTest;

class WholeLevel : public LevelTest, public testing::WithParamInterface<Size> {};

// Rows of 11 and 10 bubbles alternate, with colours in runs of two or three, so that one matching
// shot can burst a group.
const std::vector<std::string> kBlobs{"R R R B B B Y Y Y R R", "R R B B B Y Y Y R R", "Y Y Y R R R B B B Y Y",
                                      "Y Y R R R B B B Y Y", "B B B Y Y Y R R R B B"};

}  // namespace

TEST_F(LevelEnd, AWinThrowsTheRestIntoTheBarrelsBeforeTheResult) {
    // Empty top cells count towards the goal: six of the 11 are empty at the start, and bursting
    // the two reds makes the eight that win.
    open({"B B B . R R . . . . ."}, R"({"condition": 8, "stackSize": 5})");
    const auto& effects = record(kGameCompleteEffect);
    const auto& results = record(kGameComplete);
    shootAt({4, 1}, COLOR_RED);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(effects[0].get<GameProgressInfo>()->win);
    run("wait 2.9");
    EXPECT_TRUE(results.empty());

    game().until("the result", [&] { return !results.empty(); });
    EXPECT_EQ(field().getShotsLeftAtEnd(), 5);
    EXPECT_EQ(field().getShotsLeft(), 0);
    // Five unused shots and the three blue bubbles left on the field.
    EXPECT_EQ(field().getBallsInBarrels(), 5 + 3);
    EXPECT_EQ(results[0].get<GameProgressInfo>()->score, field().getScore());
}

TEST_F(LevelEnd, ARescueIsLostWhenTheFieldEmptiesWithTooFewKittens) {
    open({". . . . R R", R"(. . . 7{"params":1})"}, R"({"mode": "resque", "condition": 2})");
    EXPECT_LT(ballAt(3, 2)->getWorldCenter().distance(field().fieldToScreenPoint({3, 2})), 0.01f) << "a placeholder";
    // The burst takes the pair that the kitten hangs from. It is rescued, but the field is now
    // empty with one of the two needed, so the level ends as lost.
    shootAt({5, 1}, COLOR_RED);
    EXPECT_EQ(field().getGoalProgress(), 1);
    EXPECT_TRUE(field().isGameComplete());
    EXPECT_FALSE(field().isGameWinResult());
}

TEST_F(LevelEnd, ALostLevelStaysEndedUntilShotsAreAddedOrTheGoalIsGranted) {
    open({"R B Y G R B Y G R B Y"}, R"({"stackSize": 1})");
    const auto& effects = record(kGameCompleteEffect);
    run("shoot 90; wait 4");
    // Checking an ended level again must not announce the end twice.
    field().checkField();
    EXPECT_EQ(effects.size(), 1u);

    field().addBubbles(1, true);
    EXPECT_FALSE(field().isGameComplete());
    field().setGameComplete(true);
    run("wait 1");
    // The added shot reopened the level and it was then marked complete again; granting the goal
    // still has to announce a win.
    field().completeGame();
    field().checkWin();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_TRUE(effects[1].get<GameProgressInfo>()->win);
}

TEST_F(LevelEnd, NoBubbleSurvivesARestart) {
    open({R"(R R1 R3 4 5 6 9 10 11{"params":"9,0"} 11 R12)",
          R"(13{"v_index":1} 14{"v_index":1,"z_pos":1} R15 16 17 2 7)"});
    // Weak pointers keep nothing alive, so one that still points somewhere after the restart shows
    // a bubble that something else holds.
    std::vector<WeakPtr<BallItem>> before;
    for (const int layer : {BallItem::kMainLayer, BallItem::kUpperLayer}) {
        std::ranges::copy(field().getBalls(layer), std::back_inserter(before));
    }
    // The shot is released without waiting for it to land, so the restart happens while it is in
    // flight.
    release({9, 1});
    before.emplace_back(field().getFlyingShot());
    restart();
    EXPECT_EQ(before.size(), 19u);
    for (const BallItem* ball : before) EXPECT_FALSE(ball) << "kind " << ball->getType();
}

TEST_F(LevelEnd, TheSameSeedGivesTheSameGame) {
    overlay.write("levels/001.json", levelText(kBlobs, R"({"octopuses": null})"));
    const auto play = [this](uint32_t seed) {
        // Each play gets an empty home folder, so what one game saves cannot change the next and
        // the seed is the only difference.
        const TemporaryFolder freshHome;
        Driver::Options other = options;
        other.home = freshHome.path();
        other.seed = seed;
        return runElsewhere("level 1; autoplay", other).back();
    };
    const Json first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

TEST_P(WholeLevel, FitsTheWallsAndIsWonAndLostByTouch) {
    options.size = GetParam();
    open(kBlobs, R"({"stackSize": 40})");
    const Node& walls = Driver::requireNode("main_container");
    for (const BallItem* ball : field().getBalls()) {
        const Cell cell = ball->getGridPos();
        const Vec2 center = field().convertToNodeSpace(ball->getWorldCenter());
        // Cell to screen and back must give the same cell, whatever the screen's scale.
        EXPECT_EQ(hex::cellAt(field().screenToFieldPoint(center)), cell);
        EXPECT_NEAR(walls.convertToNodeSpace(field().fieldToScreenPoint(cell)).x, hex::centerOf(cell).x, 0.1f);
    }
    EXPECT_NEAR(walls.getContentSize().width, hex::kColumns * hex::kCellWidth, 0.5f);
    EXPECT_TRUE(run("autoplay")["won"].asBool());

    // The same bubbles with two shots instead of 40 cannot be cleared.
    overlay.write("levels/002.json", levelText(kBlobs, R"({"stackSize": 2})"));
    EXPECT_FALSE(run("level 2; autoplay")["won"].asBool(true));
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeLevel, testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)));
