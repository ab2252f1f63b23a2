/*
 * Checks the bonuses that a player loads or applies during a level: fireball, kraken, bullet and
 * recolour. The tests mostly tap the real buttons and then compare the stock with what happened on
 * the field, so that a bonus is paid for when it acts and given back when it does not. The
 * inventory and the tutorial are singletons that outlive a level, which is why the fixture sets
 * both before a test relies on them.
 */
#include "game/PlayerInventory.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"
#include "tutorial/TutorialController.h"

using namespace engine;
using Stock = InventoryResourceType;

namespace {

class Bonus : public LevelTest {
protected:
    /// Opens a level with one of each bonus in stock.
    void openStocked(const Rows& rows, const std::string& members = "") {
        // `members` is pasted into the JSON object behind the first member, so it must be empty or
        // begin with a comma.
        open(rows, R"({"has_bonus": [true, true, true])" + members + "}");
        // Three bonuses that open at once would each point at their button in turn; these are known already.
        TutorialController::getInstance()->reset();
        for (Stock type : {Stock::BonusFireball, Stock::BonusOctopus, Stock::BonusRecolor}) {
            // Adding the difference brings the stock to exactly one, whatever an earlier test
            // left: from 3 it adds -2, from 0 it adds 1.
            PlayerInventory::addRes(type, 1 - stock(type), false, false);
        }
    }
    static int stock(Stock type) { return PlayerInventory::getInstance()->getResAmount(type); }
    void tapCell(Cell cell) { game().tap(field().fieldToScreenPoint(cell)); }

    // Rows of 11, 10 and 11 bubbles, 32 together, which the counts in the tests below start from.
    const Rows wall{"R B G Y R B G Y R B G", "G Y R B G Y R B G Y", "B G Y R B G Y R B G Y"};
};

TEST_F(Bonus, AButtonLoadsItsShotTakesItBackAndSellsMore) {
    openStocked(wall);
    run("tap Button_bonus1");
    EXPECT_EQ(field().getBulletByIndex(0).bonusKind(), BONUS_FIREBALL);
    EXPECT_EQ(stock(Stock::BonusFireball), 0);

    // Choosing another bonus must first return the loaded one, so the fireball goes from 0 back to
    // 1.
    run("tap Button_bonus2");
    EXPECT_EQ(field().getBulletByIndex(0).bonusKind(), BONUS_KRAKEN);
    EXPECT_EQ(stock(Stock::BonusFireball), 1);

    // A second tap on the same button unloads the bonus and leaves an ordinary shot in the cannon.
    run("tap Button_bonus2");
    EXPECT_TRUE(field().getBulletByIndex(0).isOrdinary());
    EXPECT_EQ(stock(Stock::BonusOctopus), 1);

    PlayerInventory::addRes(Stock::BonusOctopus, -1, false, false);
    run("tap Button_plus_2; until popup buy_bonus_pop");
}

TEST_F(Bonus, OneButtonOffersItselfWhenShotsRunShort) {
    openStocked(wall, R"(, "stackSize": 11)");
    // A button that offers itself is recognised by its running actions, so the count is the number
    // of buttons that pulse.
    const auto pulsing = [] {
        return std::ranges::count_if(std::array{"Button_bonus1", "Button_bonus2", "Button_bonus3"}, [](auto name) {
            return Driver::requireNode(name).getNumberOfRunningActions() > 0;
        });
    };
    EXPECT_EQ(pulsing(), 0);
    run("shoot 80; shoot 100");
    EXPECT_EQ(pulsing(), 1);
    // More shots must also end the offer, not just prevent a new one.
    field().addBubbles(5, true);
    EXPECT_EQ(pulsing(), 0);
}

TEST_F(Bonus, TheFireballBurnsALaneAndLeavesNothingBehind) {
    openStocked(wall);
    run("tap Button_bonus1; shoot 90");
    // Row 1 is shifted by half a cell, so the vertical lane runs between its columns 4 and 5 and
    // burns both, which makes four bubbles in three rows.
    for (Cell cell : {Cell{5, 2}, Cell{4, 1}, Cell{5, 1}, Cell{5, 0}})
        EXPECT_FALSE(field().hasBallOnField(cell)) << cell;
    EXPECT_EQ(field().getBallCount(), 32 - 4);
    EXPECT_EQ(field().getSuccessfulShots(), 1);
    // A further shot must still be possible after the fireball is gone.
    run("shoot 60");
}

TEST_F(Bonus, TheFireballPassesWhatCannotFallAndBurnsWhatLiesBeside) {
    openStocked({"R B G Y R B G Y R B G", R"(G Y R B G 11{"params":"8,1"} R B 11 Y)", "B G Y R B G Y R B G Y"});
    const BallItem& gate = *ballAt(5, 1);
    const float scale = gate.getScale();
    const size_t parts = gate.getChildrenCount();
    run("tap Button_bonus1; shoot 90");
    // Comparing addresses shows that the same generator is still there and not a new one in its
    // place.
    EXPECT_EQ(ballAt(5, 1), &gate);
    EXPECT_EQ(gate.getScale(), scale) << "no soot on what stays";
    EXPECT_EQ(gate.getChildrenCount(), parts);
    for (Cell cell : {Cell{5, 2}, Cell{4, 1}, Cell{5, 0}}) EXPECT_FALSE(field().hasBallOnField(cell)) << cell;
}

TEST_F(Bonus, AFireballCracksTheArmourOfABossOnceHoweverLongItPasses) {
    openStocked({"", "", ". . . . R B G", ". . . Y . . Y", ". . . R . 8 . R", ". . . B . . B", ". . . . G Y G"},
                R"(, "mode": "boss", "boss": {"id": 1, "attack": 99, "in_sphere": 2})");
    // `openStocked` provides one fireball, and the armour of two layers needs a second.
    PlayerInventory::addRes(Stock::BonusFireball, 1, false, false);
    run("tap Button_bonus1; shoot 90");
    // One pass touches the boss over many steps. If each step counted, both layers would be gone
    // here.
    EXPECT_FALSE(field().getBoss()->isSphereBroken());
    run("tap Button_bonus1; shoot 90");
    EXPECT_TRUE(field().getBoss()->isSphereBroken());
    EXPECT_FALSE(field().isGameComplete());
}

TEST_F(Bonus, TheKrakenDragsDownItsNeighboursWhenItsGrabEnds) {
    openStocked(wall);
    run("tap Button_bonus2");
    release({5, 2});
    game().until("the kraken to land", [] { return !field().getFlyingShot(); });
    run("wait 0.5");
    // After half a second the grab still holds and the count is unchanged. By 1.2 seconds two
    // bubbles are gone, and (5, 2) is empty.
    EXPECT_EQ(field().getBallCount(), 32);
    run("wait 0.7");
    EXPECT_EQ(field().getBallCount(), 32 - 2);
    EXPECT_FALSE(ballAt(5, 2));
}

TEST_F(Bonus, TheBulletReachesTwoCellsThroughADiamondThatItSpares) {
    open({"R B G Y R B G Y R B G", "G Y R B G Y R B G Y", ". . . . . 16"});
    field().chargeBonus(BONUS_BULLET);
    run("shoot 90");
    // The shot stops below the diamond at (5, 2), so the cells in row 1 are two steps away through
    // it. The Y at (5, 0) is three steps away and stays.
    EXPECT_FALSE(ballAt(4, 1));
    EXPECT_FALSE(ballAt(5, 1));
    EXPECT_TRUE(ballAt(3, 1));
    EXPECT_TRUE(ballAt(5, 0));
}

// Met once at its least distance, each bubble costs the blast one step, however far the blast may reach.
TEST_F(Bonus, AFarReachingBulletVisitsEachBubbleOnce) {
    Json config =
        Json::parse(files().read((Driver::dataFolder() / "assets/res/config/config.json").string()).value()).value();
    config.set("bullet_detonate_dist", 14);
    overlay.write("config/config.json", config.dump());
    // Diamonds withstand the blast and keep the level going.
    Rows rows(1, "16 16 16 16 16 16 16 16 16 16 16");
    for (int i = 1; i < 12; ++i) rows.push_back(wall[i % 3]);
    open(rows);
    field().chargeBonus(BONUS_BULLET);
    // This is real time, not game time. Following each path through 12 rows anew would multiply
    // the work at every step, and the generous limit catches that without depending on the
    // machine.
    const auto start = std::chrono::steady_clock::now();
    run("shoot 90");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    run("wait 1");
    // The eleven diamonds of the top row are what is left, so the blast has reached the rest.
    EXPECT_EQ(field().getBallCount(), 11);
}

TEST_F(Bonus, TheRecolourPaintsEveryBubbleOfTheChosenColour) {
    openStocked({"R B R3 G R"});
    run("tap Button_bonus3");
    tapCell({0, 0});
    tapCell({2, 0});  // under ice, so the choice stands
    run("tap bonus_controls/paint_green; tap Button_applyBonus");

    std::vector<COLOR_BALLS> colors;
    for (const BallItem* ball : field().getBalls()) colors.push_back(ball->getBallColor());
    // The frozen red at (2, 0) keeps its colour, while the other two reds turn green. No shot is
    // spent on this.
    EXPECT_THAT(colors, testing::ElementsAre(COLOR_GREEN, COLOR_BLUE, COLOR_RED, COLOR_GREEN, COLOR_GREEN));
    EXPECT_EQ(stock(Stock::BonusRecolor), 0);
    EXPECT_EQ(field().getShotsLeft(), 20);
}

TEST_F(Bonus, ARecolourWhoseBubbleHasLeftCostsNothing) {
    openStocked(wall);
    run("tap Button_bonus3");
    tapCell({0, 2});
    // The chosen bubble disappears while the dialog is open, so the button is applied to a choice
    // that no longer exists.
    field().removeBall(ballAt(0, 2));
    run("wait 1; tap Button_applyBonus");
    EXPECT_EQ(stock(Stock::BonusRecolor), 1);
    EXPECT_EQ(ballAt(1, 0)->getBallColor(), COLOR_BLUE);
    run("shoot 90");
}

TEST_F(Bonus, ARecolourThatChangesNothingCostsNothing) {
    openStocked({"R B R G R"});
    run("tap Button_bonus3");
    tapCell({0, 0});
    run("tap bonus_controls/paint_green");
    ballAt(0, 0)->setBallColor(COLOR_GREEN);  // as a bubble that changes its colour by itself would
    run("tap Button_applyBonus");
    EXPECT_EQ(stock(Stock::BonusRecolor), 1);
    // The other reds must stay red as well, since nothing was paid for.
    EXPECT_EQ(ballAt(2, 0)->getBallColor(), COLOR_RED);
}

TEST_F(Bonus, ARestartClosesTheRecolourDialogAndFreesTheCannon) {
    openStocked(wall);
    run("tap Button_bonus3");
    restart();
    // The tap counts as a shot, from 20 to 19, only if the dialog no longer catches it and the
    // cannon is free.
    run("tap 384 700");
    EXPECT_EQ(field().getShotsLeft(), 19);
}

}  // namespace
