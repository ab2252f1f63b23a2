/*
 * Plays boss levels through their attacks, armour and defeat, partly with real shots and partly by
 * dispatching the events that shots cause. The fixture opens a level around a chosen boss, fires
 * shots that either stick or burst a group, and picks out the special bubbles that the boss has
 * thrown. The tests then compare the meter, the recorded events and the field. A throw takes time
 * to land, so some checks read the state while it is in the air and others only after the game has
 * run on.
 */
#include <gmock/gmock.h>

#include "shooter/balls/BallTesla.h"
#include "shooter/bosses/BossBall.h"
#include "tests/support/LevelTest.h"

using namespace engine;
using namespace shooter_event;

namespace {

// Column 5 of row 2 is where the 8, the boss, stands in kRings. A test that aims here with rows of
// its own has to put the 8 in the same cell.
constexpr Cell kBossCell{5, 2};

class BossTest : public LevelTest {
protected:
    /// Two rings of bubbles, red and blue, that are open from below.
    static inline const Rows kRings{". . . . R B R", ". . . B R B R", ". . . R B 8 R B", ". . . B . . R"};

    // The reference belongs to the level opened here, so it must not be used after another fight()
    // or a restart.
    BossBall& fight(int id, int attack, int armour, const Rows& rows = kRings) {
        open(rows, format(R"({"mode": "boss", "rotation": 0.001, "boss": {"id": %i, "attack": %i, "in_sphere": %i}})",
                          id, attack, armour));
        return *field().getBoss();
    }

    static ShooterGame::BallList specials() {
        ShooterGame::BallList balls = field().getBalls();
        std::erase_if(balls, [](auto* ball) { return ball->getType() == BALL_PLAIN || ball->getType() == BALL_BOSS; });
        return balls;
    }

    /// Shots of colours that the field lacks, so that they only stick.
    void stickShots(int count) {
        constexpr std::array kColors{COLOR_GREEN, COLOR_YELLOW, COLOR_PINK};
        for (int i = 0; i < count; ++i) shootAt(kBossCell, kColors[shots++ % kColors.size()]);
    }

    /// Hangs a pair of bubbles below the boss and pops them.
    void burstBesideBoss() {
        // Both cells are empty in kRings and popping clears them again, so the burst can be
        // repeated. The shot adds the third green that completes the group.
        for (const Cell cell : {Cell{4, 3}, Cell{5, 3}})
            field().addBall(BallItem::create(COLOR_GREEN, cell.col, cell.row));
        shootAt(kBossCell, COLOR_GREEN);
    }

private:
    // Runs on across calls within a test: after stickShots(1) the next call starts with yellow.
    // Three shots in a row therefore have three colours and cannot form a group.
    size_t shots = 0;
};

struct Kind {
    const char* name;
    int id;
    // What getBossIndex() returns, which can differ from the id: id 7 has model 9 and id 10 has
    // model 11.
    int model;
    BALL_TYPE thrown;
    bool throwsBesideItself;
};

class BossKindTest : public BossTest, public testing::WithParamInterface<Kind> {};

TEST_P(BossKindTest, ThrowsItsOwnBubbleWhenTheMeterHasBeenFull) {
    const Kind& kind = GetParam();
    BossBall& boss = fight(kind.id, 3, 0);
    const auto& attacks = record(kBossAttack);
    EXPECT_EQ(boss.getBossIndex(), kind.model);

    // With an attack value of 3, one shot brings the meter to 50 and two to 100. The third shot
    // sets off the throw and empties it.
    stickShots(1);
    EXPECT_EQ(boss.getMeterPercent(), 50);
    stickShots(1);
    EXPECT_EQ(boss.getMeterPercent(), 100);
    EXPECT_THAT(specials(), testing::IsEmpty());

    stickShots(1);
    EXPECT_EQ(boss.getMeterPercent(), 0);
    EXPECT_EQ(attacks.size(), 1u);
    ASSERT_EQ(specials().size(), 1u);
    const BallItem* thrown = specials().front();
    EXPECT_EQ(thrown->getType(), kind.thrown);
    // The thrown bubble is already listed among the field's balls during its flight, but hidden
    // until it lands.
    EXPECT_FALSE(thrown->isVisible());
    if (const auto* tesla = dynamic_cast<const BallTesla*>(thrown)) {
        EXPECT_FALSE(tesla->isActive());
    }
    run("wait 1.5; until ready");
    EXPECT_TRUE(thrown->isVisible());
}

TEST_P(BossKindTest, ThrowsBesideItselfOnlyWhenItsBubbleCanBePopped) {
    // An attack value of 1 lets a single event set off the throw.
    fight(GetParam().id, 1, 1, {"R", ".", ". . . . . 8"});  // nothing hangs from the boss
    events().dispatch(kBallDisplaced);
    EXPECT_EQ(specials().size(), GetParam().throwsBesideItself ? 1u : 0u);
}

// Id 8 is absent because a full meter alone does not make it throw; it has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    All, BossKindTest,
    testing::Values(Kind{"Frog", 1, 1, BALL_EMPTY, true}, Kind{"Chameleon", 2, 2, BALL_CHAMELEON, true},
                    Kind{"Walrus", 3, 3, BALL_FROZEN, true}, Kind{"Poddle", 4, 4, BALL_TESLA, false},
                    Kind{"Porcupine", 5, 5, BALL_SCRATCHY, false}, Kind{"Pig", 6, 6, BALL_GRAVITY, false},
                    Kind{"HenryPuss", 7, 9, BALL_GHOST, false}, Kind{"Diamond", 9, 3, BALL_DIAMOND, false},
                    Kind{"ChameleonDark", 10, 11, BALL_EMPTY, true}),
    [](const auto& info) { return info.param.name; });

// A band of bubbles that reaches down towards the cannon, whose lowest bubbles are the farthest from the boss.
TEST_F(BossTest, ThrowsLandClearOfTheCannon) {
    const Rows band{
        ".",          ".", ".", ".", ". . . . R 8 R", ". . . . R B", ". . . . R B R", ". . . . R B", ". . . . R B R",
        ". . . . R B"};
    fight(5, 1, 0, band);
    for (int attack = 0; attack < 8; ++attack) events().dispatch(kBallDisplaced);
    // The height is compared on the screen, two bubble diameters above the lower limit, because a
    // cell's row alone does not tell how near the cannon it is.
    const float clearLine = ShooterGame::lowerLimitY() + 2 * BallItem::BALL_DIAM;
    for (const BallItem* thrown : specials()) {
        EXPECT_GE(field().fieldToScreenPoint(thrown->getGridPos()).y, clearLine) << thrown->getGridPos();
    }
}

TEST_F(BossTest, DevipupsBlustersAtPlacedShotsAndThrowsOnlyAfterALostOne) {
    BossBall& boss = fight(8, 3, 0);
    const auto& attacks = record(kBossAttack);
    stickShots(3);
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_EQ(boss.getMeterPercent(), 0);
    EXPECT_THAT(specials(), testing::IsEmpty());

    stickShots(2);
    // An event that carries a ball counts as a placed shot; the one without a ball, below, counts
    // as a lost one.
    events().dispatch(kBallDisplaced, ballAt(4, 0));
    EXPECT_THAT(specials(), testing::IsEmpty());
    events().dispatch(kBallDisplaced);
    ASSERT_EQ(specials().size(), 1u);
    EXPECT_EQ(specials().front()->getType(), BALL_EMPTY);
}

// The pair below the boss is the only one of its colour, and the shot that bursts it sets off the throw.
TEST_F(BossTest, HenryPussThrowsOnlyColoursThatAreOnTheFieldAtTheThrow) {
    // The colour is drawn at random, so one lucky draw would prove little. If two colours were
    // equally likely, a wrong choice would go unnoticed six times running only once in 64.
    for (int attempt = 0; attempt < 6; ++attempt) {
        fight(7, 1, 0, {". . . . R R R", ". . . R R R R", ". . . R R 8 R R", ". . . R B B R"});
        // Colours are read from the field instead of being assumed from the letters in the rows.
        const COLOR_BALLS ring = ballAt(3, 1)->getBallColor();
        const COLOR_BALLS pair = ballAt(4, 3)->getBallColor();
        ASSERT_NE(ring, pair);
        shootAt(kBossCell, pair);
        ASSERT_FALSE(ballAt(4, 3));
        ASSERT_EQ(specials().size(), 1u);
        EXPECT_EQ(specials().front()->getBallColor(), ring) << attempt;
    }
}

TEST_F(BossTest, AnUnknownIdIsDevipupsAndHasNoArmourBeforeItIsSetUp) {
    fight(1, 3, 0);
    // The ids 0 and 11 lie just outside the known range of 1 to 10.
    for (const int id : {0, 11, -4}) {
        const BossBall* boss = BossBall::createKind(id, 0, 0);
        EXPECT_EQ(boss->getBossIndex(), 8);
        EXPECT_FALSE(boss->useArmor());
    }
}

TEST_F(BossTest, EachBurstBesideTheBossTakesOneLevelOfArmour) {
    for (const int armour : {1, 2, 5, 7}) {
        const BossBall& boss = fight(1, 0, armour);
        for (int hit = 0; hit < armour; ++hit) {
            // Checked before every burst, so that a sphere which breaks too early fails as surely
            // as one which breaks too late.
            ASSERT_FALSE(boss.isSphereBroken()) << armour;
            burstBesideBoss();
        }
        EXPECT_TRUE(boss.isSphereBroken()) << armour;
        // Breaking the sphere is not yet a defeat, even after time to play out.
        run("wait 2");
        EXPECT_EQ(field().getGoalProgress(), 0);
    }
}

TEST_F(BossTest, AShotThatOnlySticksLeavesTheArmourWhole) {
    const BossBall& boss = fight(1, 0, 1);
    stickShots(1);
    // Proves that the shot did come to rest beside the boss; otherwise whole armour would show
    // nothing.
    ASSERT_TRUE(ballAt(4, 3) || ballAt(5, 3));
    EXPECT_FALSE(boss.isSphereBroken());
}

TEST_F(BossTest, AnyShotBesideABrokenSphereKillsAndTheDefeatRunsOnce) {
    // A weak pointer, because the defeat may free the boss before the last check.
    const WeakPtr boss = &fight(1, 0, 1);
    burstBesideBoss();
    const auto& defeats = record(kBallLostRoot);
    stickShots(1);
    EXPECT_TRUE(field().isGameWinResult());

    run("wait 1");
    boss->onLostRoot(true, false);
    run("wait 1");
    EXPECT_EQ(defeats.size(), 1u) << "a second telling must not start the defeat again";
    run("wait 3");
    EXPECT_EQ(defeats.size(), 1u);
    EXPECT_FALSE(boss && boss->getParent());
}

TEST_F(BossTest, AnUnarmouredBossFallsWithTheLastBubbleAndNotBefore) {
    fight(1, 0, 0, {".", ". . . . . B", ". . . . . 8"});
    const auto& defeats = record(kBallLostRoot);
    burstBesideBoss();
    EXPECT_FALSE(field().isGameWinResult());
    // Cuts the one bubble above the boss, its last hold on the field.
    field().dropBallOnCord({5, 1}, true, nullptr);
    EXPECT_TRUE(field().isGameWinResult());
    run("wait 3");
    EXPECT_EQ(defeats.size(), 1u);
}

TEST_F(BossTest, AThrownBubbleThatLeavesBeforeItLandsDoesNotHoldUpTheField) {
    fight(1, 2, 0);
    stickShots(2);
    ASSERT_EQ(specials().size(), 1u);
    // Takes the bubble away in mid-flight. If the field still waited for its landing, "until
    // ready" and the next shot could not go through.
    field().removeBall(specials().front());
    run("wait 2; until ready");
    EXPECT_THAT(specials(), testing::IsEmpty());
    stickShots(1);
}

TEST_F(BossTest, ARestartInTheMiddleOfAThrowLeavesNothingOfTheOldBoss) {
    const WeakPtr old = &fight(2, 2, 2);
    stickShots(2);
    restart();
    EXPECT_FALSE(old);
    stickShots(1);
    EXPECT_THAT(specials(), testing::IsEmpty());
    // With an attack value of 2 a single shot fills the meter, so 100 shows that the new boss
    // started from empty.
    EXPECT_EQ(field().getBoss()->getMeterPercent(), 100);
}

}  // namespace
