/*
 * Checks how bubbles of different kinds react to shots, neighbours and falls, on small levels
 * written as rows of text. Simple cases sit in a table that one parameterised test runs: open the
 * rows, fire, and compare the field, turned back into text, with the expected rows. Cases that
 * depend on timing, on one particular object or on an event have a test of their own, which stops
 * the game part way or cuts a bubble loose by hand. The tests act on the one field that the
 * fixture's level provides, so whatever is read from it belongs to the latest open or restart.
 */
#include "data/AudioData.h"
#include "data/GameData.h"
#include "shooter/balls/BallBomb.h"
#include "shooter/balls/BallChameleon.h"
#include "shooter/balls/BallDirty.h"
#include "shooter/balls/BallElectric.h"
#include "shooter/balls/BallFrozen.h"
#include "shooter/balls/BallGhost.h"
#include "shooter/balls/BallGravity.h"
#include "shooter/balls/BallIceBlock.h"
#include "shooter/balls/BallScratchy.h"
#include "shooter/balls/BallVulture.h"
#include "shooter/balls/BallVultureNest.h"
#include "tests/support/LevelTest.h"

using namespace engine;

// A shot that is fired straight up stays in column 5. The bubble at (0, 0) keeps each level from being won.
namespace {

// A letter's index is its COLOR_BALLS value, and it is used both ways: `shootUp` turns letters
// into colours with it, and `picture` turns colours into letters. The order therefore has to
// follow the enum.
constexpr std::string_view kColorLetters = "RBYGP";

class BubbleKinds : public LevelTest {
protected:
    /// Fires one shot straight up for each colour letter, and lets the field settle.
    void shootUp(std::string_view colors) {
        // Shots follow one another without the closing wait, so "RB" lets the field settle once,
        // after the B.
        for (const char letter : colors) {
            load(static_cast<COLOR_BALLS>(kColorLetters.find(letter)));
            run("shoot 90");
        }
        // Pops, falls and spreading go on after the last shot has landed, and a picture taken
        // earlier would show them half done.
        run("wait 1.5");
    }

    /// Fires straight up and returns in the step in which the shot ends.
    void landShot(COLOR_BALLS color) {
        load(color);
        // The point has the cannon's own x in field space, which makes the aim vertical. It is
        // converted because touches are given in world coordinates.
        const Vec2 above = field().convertToWorldSpace(field().getCannonPos() + Vec2(0, 400));
        input().touchBegan(above);
        input().touchEnded(above);
        // No settling follows, unlike in `shootUp`, so the caller sees the reaction to the shot
        // while it is still running.
        game().until("the shot to end", [] { return !field().getFlyingShot(); });
    }

    /// The field as `open` takes it; "+" joins the two layers of a cell.
    static Rows picture() {
        // Cells are collected by row and column first, since the bubbles come in no order that
        // this code relies on.
        std::vector<Rows> cells;
        // The main layer goes first, so that a bubble above another is written after the "+", as
        // in "B+14".
        for (const int layer : {BallItem::kMainLayer, BallItem::kUpperLayer}) {
            for (const BallItem* ball : field().getBalls(layer)) {
                const auto [col, row] = ball->getGridPos();
                // The table grows just far enough for the bubbles found: one at (3, 1) gives two
                // rows, the second with four words. Trailing empty cells and rows are thus missing
                // from the picture, and expected rows must leave them out too.
                cells.resize(std::max<size_t>(cells.size(), row + 1));
                cells[row].resize(std::max<size_t>(cells[row].size(), col + 1), ".");
                std::string& word = cells[row][col];
                // A "." stands for a cell that has no word yet, so the first bubble replaces it
                // and a second one on the same cell is joined with "+".
                word = word == "." ? "" : word + "+";
                // A plain red bubble becomes "R", a coloured one of kind 3 becomes "R3", and one
                // without a colour is written as its number alone, such as "16".
                if (ball->hasColor()) word += kColorLetters[ball->getBallColor()];
                if (!ball->isPlainColored()) word += std::to_string(ball->getType());
            }
        }
        Rows rows;
        // A row without bubbles above an occupied one yields an empty string, which keeps the rows
        // below at their right index.
        for (const Rows& words : cells) rows.push_back(join(words, " "));
        return rows;
    }

    template <class Kind>
    static Kind& kindAt(int col, int row) {
        // An empty cell ends in the exception as well, because a dynamic_cast of a null pointer
        // gives null.
        if (auto* ball = dynamic_cast<Kind*>(ballAt(col, row))) return *ball;
        throw DriveError(format("(%i, %i) holds another kind", col, row));
    }

    // Passing true makes the bubble fall. The ghost tests pass false in the same place to make it
    // burst, which has other consequences.
    static void cutLoose(int col, int row) { field().dropBallOnCord({col, row}, true, nullptr); }
};

// One line of the table: the level, one colour letter for each shot, and the whole field that must
// remain. Members such as "params" belong in `before` alone, since `picture` writes none. In the
// first rule the red shot pops the hollow bubbles in columns 3 to 5, while the one in column 7
// stays, because the Y in column 6 breaks the chain.
struct Rule {
    const char* name;
    std::vector<std::string> before;
    const char* shots;
    std::vector<std::string> after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Rule`. A failure then shows the rule's name instead of the bytes of the struct.
void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

// clang-format off
const Rule kRules[] = {
    {"HollowBubblesPopInAChain", {"Y . . 2 2 2 Y 2"}, "R", {"Y . . . . . Y 2", ". . . . . R"}},
    {"FrozenBubbleDoesNotMatch", {"Y . . R3 R R3 R"}, "R", {"Y . . R3 R R3 R", ". . . . . R"}},
    {"FrozenBubbleBesideAShotThawsAndThenMatches", {"Y . . R3 R R3 R"}, "RR", {"Y . . R3"}},
    {"DirtyBubbleIsCleanedByAnyColour", {"Y . . . . R15", ". . . . R"}, "BR", {"Y"}},
    {"DirtyBubbleBesideAShotIsCleanedAndThenMatches", {"Y . . R15 R R15 R"}, "RR", {"Y . . R15"}},
    {"BombClearsItsRingWithoutSettingOffABomb", {"Y . . B B 9 9 B", ". . . . G"}, "R", {"Y . . B . . . B"}},
    {"BombTwoCellsAwayStays", {"Y . . 9 R R"}, "R", {"Y . . 9"}},
    {"BombThatIsCutLooseGoesOff", {"Y . B . R R", ". . B . R", ". . . . 9"}, "R", {"Y . B", ". . B"}},
    {"BarrelClearsItsRowButForDiamondsAndIce", {"Y Y Y Y Y Y Y", "B 9 . 16 17 10 G"}, "R",
     {"Y . . Y Y Y Y", ". . . 16 17", ". . . . . R"}},
    {"SpikesBurstAShotThatWouldMatch", {"Y . . . R 4 R R"}, "R", {"Y . . . R 4 R R"}},
    {"TeslaBurnsThroughItsNeighbour", {R"(Y . . . 5{"params":true} B)"}, "R", {"Y . . . 5 B"}},
    {"TeslaRestsEveryOtherShot", {R"(Y . . . 5{"params":true} B)"}, "RG", {"Y . . . 5 B", ". . . . . G"}},
    {"DiamondFalls", {"Y . . . R R", ". . . 16"}, "R", {"Y"}},
    {"BoltDestroysTwoShotsAndLetsTheThirdPass", {"Y . Y . . B . . Y", R"(. . 11{"params":"8,1"} . . . . . 11)"}, "RRG",
     {"Y . Y . . B . . Y", ". . 11 . . G . . 11"}},
    {"BoltTogglesByItsOwnPeriod", {"Y . Y . . B . . Y", R"(. . 11{"params":"8,1","rnd":1} . . . . . 11)"}, "RG",
     {"Y . Y . . B . . Y", ". . 11 . . G . . 11"}},
    {"ChameleonKeepsItsColourForOneShot", {"Y . . . . 16 . . R1"}, "B", {"Y . . . . 16 . . R1", ". . . . . B"}},
    {"ChameleonChangesAtTheSecond", {"Y . . . . 16 . . R1"}, "BG", {"Y . . . . 16 . . Y1", ". . . . . B", ". . . . . G"}},
    {"IceSpreadsOnceForEachStepOfItsLimit", {R"(Y . . . . 16 . . 17{"max_count":1} B G)"}, "RBRBRB",
     {"Y . . . . 16 . . 17 17 G", ". . . . . R", ". . . . . B", ". . . . . R", ". . . . . B", ". . . . . R", ". . . . . B"}},
    {"VultureEatsAShotAndHopsOn", {"Y . . . . R R B", R"(. . . . . . 14{"v_index":1,"z_pos":1} 13{"v_index":1})"}, "R",
     {"Y . . . . R R B+14", ". . . . . . . 13"}},
    {"MainLayerVulturePerchesInsteadOfReplacing", {"Y . . . . 16 . . B B", R"(. . . . . . . 14{"v_index":1} 13{"v_index":1})"}, "R",
     {"Y . . . . 16 . . B+14 B", ". . . . . R . . 13"}},
    {"VultureHopsPastTheLeftWallAndTheCeiling", {R"(13{"v_index":1} B . . . 16)", R"(14{"v_index":1,"z_pos":1})"}, "R",
     {"13 B+14 . . . 16", ". . . . . R"}},
    {"BrokenNestDrivesTheVultureOff", {R"(Y . . . Y 13{"v_index":1} B)", R"(. . . 14{"v_index":1,"z_pos":1})"}, "R",
     {"Y . . . Y . B", ". . . . . R"}},
    {"NestWithoutAVultureLeavesWhenCutLoose", {"Y Y . . R R", R"(. . . 13{"v_index":1})"}, "R", {"Y Y"}},
};
// clang-format on

class BubbleRules : public BubbleKinds, public testing::WithParamInterface<Rule> {};

}  // namespace

// Runs one line of the table. Shots land below column 5 of the top row, so a blocked shot shows up
// in the result at (5, 1) or lower.
TEST_P(BubbleRules, Hold) {
    open(GetParam().before);
    shootUp(GetParam().shots);
    EXPECT_EQ(picture(), GetParam().after);
    // A rule may leave the right picture and still keep the cannon locked, so the field must
    // become ready again too.
    run("until ready");
}

// The name becomes part of the test's name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BubbleRules, testing::ValuesIn(kRules),
                         [](const auto& rule) { return rule.param.name; });

// A kitten's "params" is the number of further cells it covers. The test expects -1 to become 0
// and 9 to become 6.
TEST_F(BubbleKinds, KittensCoverTheirCellsAndSizesOutOfRangeAreClamped) {
    open({"Y Y Y Y Y Y Y Y Y Y", R"(7{"params":-1} . . 7{"params":1} . . . Y)", R"(. . . . . . . . Y)",
          R"(. . . . . . . . 7{"params":9})"},
         R"({"mode": "resque", "condition": 3})");
    EXPECT_EQ(ballAt(0, 1)->getOccupantsCount(), 0);
    // Odd rows are shifted by half a cell, so the two cells below (3, 1) are (3, 2) and (4, 2).
    // The matcher checks their order as well.
    EXPECT_THAT(ballAt(3, 1)->getOccupiedCells(), testing::ElementsAre(Cell{4, 2}, Cell{3, 2}));
    EXPECT_EQ(ballAt(8, 3)->getOccupantsCount(), 6);
}

TEST_F(BubbleKinds, ColoursOutOfRangeAreClamped) {
    // One value below the range and one above it: -1 must give the first colour, red, and 9 the
    // last, pink. The four kinds are checked one by one, as each has its own `create`.
    for (const int color : {-1, 9}) {
        open({"Y"});
        const COLOR_BALLS nearest = color < 0 ? COLOR_RED : COLOR_PINK;
        EXPECT_EQ(BallGhost::create(color, 1, 0)->getBallColor(), nearest);
        EXPECT_EQ(BallChameleon::create(color, 1, 0)->getBallColor(), nearest);
        EXPECT_EQ(BallFrozen::create(color, 1, 0)->getBallColor(), nearest);
        EXPECT_EQ(BallDirty::create(color, 1, 0)->getBallColor(), nearest);
    }
}

// Sends the same kitten through the drop queue twice and then reports its fall directly. The
// event, the goal and the score must still count it once.
TEST_F(BubbleKinds, KittenIsFreedAndScoresOnce) {
    open({"Y . . . . B", R"(. . . . . 7{"params":1})"}, R"({"mode": "resque", "condition": 2})");
    // The reference keeps the kitten alive after it has left the field, so that the later calls
    // reach the same object.
    const RefPtr<BallItem> kitten = ballAt(5, 1);
    const auto& freed = record("ball_lost_root");

    for (int i = 0; i < 2; ++i) {
        // The mark is cleared before both passes, so that it cannot be what keeps the second one
        // from counting.
        kitten->queuedForDrop = false;
        field().addDropBallsToQueue({kitten}, true, nullptr);
        field().processDropQueue();
    }
    kitten->onLostRoot(true, false);  // as when it falls as well

    EXPECT_EQ(freed.size(), 1u);
    EXPECT_EQ(field().getGoalProgress(), 1);
    EXPECT_EQ(field().getScore(), GameData::getInstance()->getBallPoints(BALL_ANIMAL));
    EXPECT_THAT(picture(), testing::ElementsAre("Y . . . . B"));
}

// Freed kittens stay where they were until the level ends, and two of them never mew within three seconds.
TEST_F(BubbleKinds, FreedKittensGoOnMewingEachInTurn) {
    // The goal is three kittens and the level has two, so freeing both does not win it and the
    // game keeps running.
    open({"Y . . . . B . B", R"(. . . . . 7{"params":1} . 7)"}, R"({"mode": "resque", "condition": 3})");
    field().addDropBallsToQueue({ballAt(5, 1), ballAt(7, 1)}, true, nullptr);
    field().processDropQueue();
    const std::string mew = AudioData::getInstance()->getSndPath("KittenAnimation");
    std::vector<double> starts;
    bool mewing = false;
    // Two minutes of game time are stepped by hand, so the times are simulated and do not depend
    // on the speed of the machine.
    for (float time = 0; time < 120; time += Director::kStep) {
        game().step();
        const bool now = std::ranges::count(audio().activeFiles(), mew) > 0;
        // A start is noted when the sound goes from silent to playing. A mew that lasts many steps
        // thus counts once, at its first step.
        if (now && !mewing) starts.push_back(time);
        mewing = now;
    }
    // With fewer than two starts the loop below would compare nothing and pass.
    ASSERT_GE(starts.size(), 2u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i] - starts[i - 1], 3.0) << i;
}

// As when a piranha eats the bubble that holds it: the field checks once.
TEST_F(BubbleKinds, BarrelThatFallsCutsLooseWhatHangsFromItsRow) {
    // Without the B at (6, 0) the one below it and the barrel at (7, 2) fall. The barrel clears
    // its row, which takes the B at (2, 2), and the Y at (2, 3) then hangs from nothing.
    open({"Y . Y . . . B", ". . B . . . B", ". . B . . . . 10", ". . Y"});
    field().removeBall(ballAt(6, 0));
    EXPECT_THAT(picture(), testing::ElementsAre("Y . Y", ". . B"));
}

// Whatever hangs from it is cut loose along with it, so it is the bomb itself that shows the blast.
TEST_F(BubbleKinds, BombThatIsCutLooseGoesOffInsteadOfFalling) {
    open({"Y . B . R R", ". . B . R", ". . . . 9"});
    const auto& displaced = record(shooter_event::kBallDisplaced);
    // The checks run in the step in which the shot ends, when a bomb that fell instead of going
    // off would still be among the field's children.
    landShot(COLOR_RED);
    EXPECT_EQ(ballAt(4, 2), nullptr);
    EXPECT_TRUE(std::ranges::any_of(displaced, [](const Payload& ball) { return ball.get<BallBomb>(); }));
    EXPECT_FALSE(std::ranges::any_of(field().getChildren(), [](const Node* child) {
        return child->getTag() == BallItem::TAG_FALLING_BALL && dynamic_cast<const BallBomb*>(child);
    }));
}

TEST_F(BubbleKinds, CoveredBubblesThatOneShotTouchesAndCutsLooseFallQuietly) {
    // The red shot lands at (5, 1), between the frozen and the dirty bubble, so it touches both,
    // and its match removes the two reds that hold them.
    open({"Y . . . . R R", ". . . . R3 . B15"});
    const RefPtr<BallItem> frozen = ballAt(4, 1);
    shootUp("R");
    EXPECT_THAT(picture(), testing::ElementsAre("Y"));
    EXPECT_FALSE(frozen->canBeRepainted()) << "it has heard the check after its fall";
}

// Fills a level with many kinds, restarts it and fires one shot, then looks for old bubbles that
// are still alive or still react to events.
TEST_F(BubbleKinds, NoBubbleSurvivesARestartOrHearsTheNextAttempt) {
    open({R"(Y R1 2 R3 4 5 6 9 10 R12 R15)",
          R"(16 17 11{"params":"4,1","rnd":1} 7 11 . . 13{"v_index":1} 14{"v_index":1})"});
    // Three old bubbles are held on purpose, so that their reaction to the next attempt can be
    // observed.
    const RefPtr<BallElectric> master = &kindAt<BallElectric>(2, 1);
    const RefPtr<BallItem> chameleon = ballAt(1, 0);
    const RefPtr<BallItem> frozen = ballAt(3, 0);
    // This touch starts the thaw before the restart. If the old bubble heard the shot of the new
    // attempt, it would finish thawing and could be repainted.
    frozen->touch(COLOR_RED, nullptr, 1);
    std::vector<WeakPtr<BallItem>> others;
    for (BallItem* ball : field().getBalls()) {
        // The three that the test itself holds are left out, as they outlive the restart in any
        // case.
        if (ball != master && ball != chameleon && ball != frozen) others.emplace_back(ball);
    }

    restart();
    shootUp("B");

    // The message is evaluated when the check fails, and then the pointer is not null.
    for (const auto& ball : others) EXPECT_EQ(ball.get(), nullptr) << "kind " << ball->getType();
    // With "rnd" at 1 a single shot switches the bolt, so it would be off by now if the old
    // generator had heard that shot.
    EXPECT_TRUE(master->isActive());
    EXPECT_FALSE(frozen->canBeRepainted());
    // The remaining reference is the test's own, so neither the old field nor a listener holds the
    // chameleon.
    EXPECT_EQ(chameleon->getReferenceCount(), 1);
}

TEST_F(BubbleKinds, GateIsGoneWhenItsSlaveHasFallen) {
    // "8,1" names the cell of the second generator. The same layout in the table destroys a first
    // shot in column 5, so the shot that lands at the end proves the bolt is gone.
    open({"Y . Y . . B . . G", R"(. . 11{"params":"8,1"} . . . . . 11)"});
    const WeakPtr<BallItem> slave = ballAt(8, 1);
    cutLoose(8, 0);
    // The weak pointer turns null when the object itself is destroyed, which comes later than its
    // leaving the cell.
    game().until("the slave to be gone", [&] { return !slave; });

    EXPECT_FALSE(kindAt<BallElectric>(2, 1).isActive());
    shootUp("R");
    EXPECT_NE(ballAt(5, 1), nullptr);
}

TEST_F(BubbleKinds, AGeneratorWithoutAPartnerGlowsAndTeslaRaysKeepTheirPictureUpright) {
    open({R"(Y . . . . 11 . . R 5 B)", ". . . . . . . . . B"});
    SpriteFrame* glow = SpriteFrameCache::instance().get("ball_electric_on.png");
    ASSERT_NE(glow, nullptr);
    // Looks for a visible child that shows this very frame. Frames are compared by pointer, so
    // `glow` must not be null, or a sprite without a frame would match.
    const auto glowing = [glow](const Node& ball) {
        return std::ranges::any_of(ball.getChildren(), [glow](const Node* child) {
            const auto* sprite = dynamic_cast<const Sprite*>(child);
            return sprite && sprite->isVisible() && sprite->getSpriteFrame() == glow;
        });
    };
    EXPECT_TRUE(glowing(kindAt<BallElectric>(5, 0)));
    shootUp("R");
    // Asked again after a shot, since shots are what switches a generator that has a partner.
    EXPECT_TRUE(glowing(kindAt<BallElectric>(5, 0)));

    const Node& tesla = *ballAt(9, 0);
    ASSERT_EQ(tesla.getChildrenCount(), 7u);  // its field and six rays
    for (const Node* child : tesla.getChildren()) EXPECT_EQ(child->getRotation(), 0);
}

TEST_F(BubbleKinds, EveryChameleonThatChangesInViewRevealsItsColourThroughAMask) {
    // Eight, beside the column that the shots take.
    open({"Y R B G P Y R B G P Y", "Y1 B1 Y1 B1 G1 . P1 Y1 G1"});
    // Chameleons change at the second shot, so this one is just counted and the next sets off the
    // change.
    shootUp("R");
    landShot(COLOR_BLUE);
    // The wait ends in the middle of the change, while the canvas that reveals the new colour is
    // still attached.
    run("wait 0.55");
    int masked = 0;
    for (const int col : {0, 1, 2, 3, 4, 6, 7, 8}) {
        const Node& chameleon = kindAt<BallChameleon>(col, 1);
        masked += std::ranges::any_of(chameleon.getChildren(), [](const Node* child) {
            return dynamic_cast<const RenderTexture*>(child) != nullptr;
        });
    }
    EXPECT_EQ(masked, 8);
}

TEST_F(BubbleKinds, ChameleonFinishesAnInterruptedChange) {
    open({"Y . . . . 16 . . R1"});
    auto& chameleon = kindAt<BallChameleon>(8, 0);
    shootUp("B");
    landShot(COLOR_GREEN);
    run("wait 0.5");
    ASSERT_TRUE(chameleon.isChanging());

    // Losing its root interrupts the change. The chameleon must then take its new colour at once
    // instead of staying between two.
    chameleon.rooted = false;
    run("wait 0.1");
    EXPECT_FALSE(chameleon.isChanging());
    EXPECT_EQ(chameleon.getBallColor(), COLOR_YELLOW);
}

TEST_F(BubbleKinds, ChameleonFinishesAChangeThatLacksAFrame) {
    Json config =
        Json::parse(files().read((Driver::dataFolder() / "assets/res/config/config.json").string()).value()).value();
    Json animations = config["frame_anims"];
    // The entry asks for mask frames that do not all exist, so the animation comes up short.
    animations.push(
        Json::object({{"name", "chameleon_mask_"}, {"start", 10}, {"length", 13}, {"speed", 0.03}, {"scale", 1}}));
    config.set("frame_anims", animations);
    // The overlay has to be written before `open`, so that the level is built with the changed
    // animations.
    overlay.write("config/config.json", config.dump());

    open({"Y . . . . 16 . . R1"});
    shootUp("BG");
    // The expected problem is a single one, about frame 11, and the colour has to change in spite
    // of it.
    EXPECT_EQ(ballAt(8, 0)->getBallColor(), COLOR_YELLOW);
    EXPECT_THAT(takeProblems(), testing::ElementsAre(testing::HasSubstr("chameleon_mask_11")));
}

TEST_F(BubbleKinds, TotemsBendAShotEachItsOwnWay) {
    for (const bool plus : {true, false}) {
        const std::string totem = format(R"(. . . . . . . . 6{"params":%s})", plus ? "true" : "false");
        // The totem sits at (8, 4), to the right of the shot's path. One sort must draw the shot
        // past column 5, and the other must push it to the left of that column.
        open({"Y B Y B Y B Y B Y B Y", ". . . . . . . . B", ". . . . . . . . G", ". . . . . . . G", totem});
        const auto& placed = record("ball_placed");
        shootUp("R");
        const int col = placed.back().get<BallItem>()->getGridPos().col;
        EXPECT_TRUE(plus ? col > 5 : col < 5) << "plus " << plus << ", column " << col;
    }
}

TEST_F(BubbleKinds, TotemsLetGoOfAnyShotAfterTwelveSeconds) {
    open({"Y . . . . 6"});
    load(COLOR_RED);
    release({5, 0});
    const RefPtr<BallItem> shot = field().getFlyingShot();
    // Puts the shot back on the same spot and stops it before each step, so the speed that is
    // returned comes from the last step alone.
    const auto pullOnHeldShot = [&](float seconds) {
        for (float time = 0; time < seconds; time += Director::kStep) {
            shot->setPosition(field().convertToNodeSpace(field().fieldToScreenPoint({5, 3})));
            shot->getBody()->setVelocity({});
            game().step();
        }
        return shot->getBody()->getVelocity().length();
    };
    // The time adds up over both calls: after 11 seconds the totem still pulls, and after 13 it no
    // longer does, which encloses the limit of twelve.
    EXPECT_GT(pullOnHeldShot(11), 0);
    EXPECT_EQ(pullOnHeldShot(2), 0);
}

// A shot fired straight up, which a totem holds against a wall below the ceiling of a boss field, is bent down
// until it bends no more.
TEST_F(BubbleKinds, AShotThatATotemHoldsAgainstAWallStillEnds) {
    open({"8 R"}, R"({"mode": "boss", "boss": {"id": 1, "attack": 0, "in_sphere": 0}})");
    load(COLOR_RED);
    const Vec2 above = field().convertToWorldSpace(field().getCannonPos() + Vec2(0, 400));
    input().touchBegan(above);
    input().touchEnded(above);
    const RefPtr<BallItem> shot = field().getFlyingShot();
    ASSERT_TRUE(shot);
    const float wall = BallItem::BALL_DIAM / 2;
    // The limit of 20 seconds turns a shot that never ends into a failed check instead of an
    // endless loop.
    for (float time = 0; time < 20 && field().getFlyingShot(); time += Director::kStep) {
        // A bubble that touches the wall has its centre at half its diameter. One unit less
        // presses it into the wall again before each step.
        shot->setPositionX(wall - 1);
        game().step();
    }
    EXPECT_EQ(field().getFlyingShot(), nullptr);
}

TEST_F(BubbleKinds, ThornsThatATurningFieldCarriesBeforeTheMuzzleLetTheAimPass) {
    open({"8 R"}, R"({"mode": "boss", "boss": {"id": 1, "attack": 0, "in_sphere": 0}})");
    // The boss field can turn, so the point just above the cannon is taken through the inverse of
    // the bubble holder's transform to find the cell that lies there at the moment.
    const Vec2 muzzle =
        field().getBallHolder()->getScreenToFieldTransform().apply(field().getCannonPos() + Vec2(0, 20));
    ASSERT_LT(field().getCannonPos().y + 20, ShooterGame::lowerLimitY());
    const Cell before = hex::cellAt(muzzle);
    const Cell above = hex::neighbours(before)[4];
    field().addBall(BallScratchy::create(above.col, above.row));
    // Makes sure that the spikes do cover the muzzle's cell, since the last check would prove
    // nothing otherwise.
    ASSERT_TRUE(kindAt<BallScratchy>(above.col, above.row).isSpikeCell(before));
    EXPECT_TRUE(field().testFieldPoint(muzzle));
}

TEST_F(BubbleKinds, AShotThatTheTotemsLetGoOfLosesItsDrift) {
    open({"Y"});
    load(COLOR_RED);
    release({5, 0});
    const RefPtr<BallItem> shot = field().getFlyingShot();
    // The drift gives the shot a speed to lose. Its position is reset in the loop but its velocity
    // is not, so a zero at the end is the field's doing.
    shot->getBody()->setVelocity({0, -100});
    game().until("the totems to let go", [&] {
        shot->setPosition(field().convertToNodeSpace(field().fieldToScreenPoint({5, 4})));
        return !field().areShotsInPlay();
    });
    EXPECT_EQ(shot->getBody()->getVelocity(), Vec2());
}

TEST_F(BubbleKinds, GhostSwallowsAtTheThirdShotAndGivesBackWhenItBursts) {
    open({"Y . . . . 16 . . G12 G12"});
    shootUp("RB");
    load(COLOR_RED);
    // Counted with the third shot loaded but not fired. If this is 10, firing and swallowing leave
    // 8, and the burst brings it back to 9.
    const int shots = field().getShotsLeft();
    run("shoot 90");
    EXPECT_EQ(field().getShotsLeft(), shots - 2);

    // Either of the two ghosts may be the one that swallows. The sum of their columns is 17, so
    // `17 - col` is the other one.
    const int col = kindAt<BallGhost>(8, 0).getCapturedColors().empty() ? 9 : 8;
    const WeakPtr<BallItem> ghost = ballAt(col, 0);
    EXPECT_FALSE(kindAt<BallGhost>(col, 0).checkActive());
    EXPECT_FALSE(kindAt<BallGhost>(17 - col, 0).hasStartedCounting());
    field().dropBallOnCord({col, 0}, false, nullptr);
    run("wait 5; until ready");
    EXPECT_EQ(field().getShotsLeft(), shots - 1);
    EXPECT_EQ(ghost.get(), nullptr);
}

TEST_F(BubbleKinds, GhostThatFallsKeepsWhatItHasSwallowed) {
    open({"Y . . . . 16 . . B", ". . . . . . . . G12"});
    shootUp("RBR");
    const int shots = field().getShotsLeft();
    // Same ghost and same three shots as above, but it falls instead of bursting, so the swallowed
    // bubble does not come back.
    cutLoose(8, 0);
    run("wait 5");
    EXPECT_EQ(field().getShotsLeft(), shots);
}

TEST_F(BubbleKinds, GhostThatBurstsWhileABubbleFliesToItVanishesAndGivesItBack) {
    open({"Y . . . . 16 . . G12"});
    const WeakPtr<BallItem> ghost = ballAt(8, 0);
    shootUp("RB");
    landShot(COLOR_RED);
    // Half a second after landing, the bubble has already left the count but has not yet reached
    // the ghost.
    run("wait 0.5");
    const int shots = field().getShotsLeft();

    field().dropBallOnCord({8, 0}, false, nullptr);
    run("wait 5; until ready");
    EXPECT_EQ(field().getShotsLeft(), shots + 1);
    EXPECT_EQ(ghost.get(), nullptr);
}

TEST_F(BubbleKinds, NestThatIsCutLooseIsCarriedToAPlainBubbleAlsoWhenItsVultureIsBusy) {
    for (const bool busy : {false, true}) {
        open({"16 B . . . 16 . . G", R"(. . . . . . . . 13{"v_index":1} 14{"v_index":1,"z_pos":1})"});
        BallVulture* vulture = field().findVultureByVIndex(1);
        // Sends the vulture on another flight first, so that the nest loses its hold while its
        // carrier is away.
        if (busy) vulture->showFly({9, 2}, false);
        cutLoose(8, 0);
        EXPECT_FALSE(field().canShoot());
        run("until ready");

        // The B at (1, 0) is the one plain bubble left, as diamonds do not qualify, so the nest
        // must end up there.
        EXPECT_TRUE(kindAt<BallVultureNest>(1, 0).isVisible()) << busy;
        EXPECT_TRUE(hex::areNeighbours(vulture->getGridPos(), {1, 0}));
        // An exact match with the centre of the cell shows that the flight is over and not just
        // near its end.
        EXPECT_EQ(vulture->getPosition(), hex::centerOf(vulture->getGridPos()));
        EXPECT_THAT(field().getBalls(BallItem::kUpperLayer), testing::ElementsAre(vulture));
        // Two diamonds and the nest make three. The vulture on the upper layer is not counted.
        EXPECT_EQ(field().getBallCount(), 3) << "the nest takes the place of a bubble";
    }
}

TEST_F(BubbleKinds, NestWithNowhereToGoLeavesWithItsBusyVultureOnceItIsDone) {
    // The G goes with the cut and diamonds cannot take a nest, so no place for it remains.
    open({"16 . . . . 16 . . G", R"(. . . . . . . . 13{"v_index":1} 14{"v_index":1})"});
    field().findVultureByVIndex(1)->showFly({9, 2}, false);
    cutLoose(8, 0);
    run("until ready");
    EXPECT_THAT(picture(), testing::ElementsAre("16 . . . . 16"));
    EXPECT_EQ(field().getBallCount(), 2);
}

TEST_F(BubbleKinds, NestCarriedAsTheLevelIsWonLeavesWithItsVultureAndIsCountedNoMore) {
    open({"16 B . . . 16 . . G", R"(. . . . . . . . 13{"v_index":1} 14{"v_index":1,"z_pos":1})"});
    cutLoose(8, 0);
    // Stops while the vulture still carries the nest, so that the win comes in the middle of the
    // flight.
    run("wait 0.5");
    field().completeGame();
    run("wait 3");
    EXPECT_THAT(picture(), testing::ElementsAre("16 . . . . 16"));
    EXPECT_EQ(field().getBallCount(), 2);
}

TEST_F(BubbleKinds, NestWhosePlaceFallsWhileItIsCarriedIsNotLeftInTheAir) {
    open({"16 . . . R15 . . . G", R"(. . . . B . . . 13{"v_index":1} 14{"v_index":1,"z_pos":1})"});
    cutLoose(8, 0);
    // The B at (4, 1) is the place chosen for the nest. Cutting the dirty bubble above it then
    // takes that place away during the flight.
    ASSERT_TRUE(ballAt(4, 1)->claimedByVulture);
    cutLoose(4, 0);
    run("wait 4");
    EXPECT_THAT(picture(), testing::ElementsAre("16"));
}

TEST_F(BubbleKinds, VultureLeavesAShotThatSpikesOrATeslaFieldTook) {
    // The landing cell beside the vulture is the same in the three cases, and just the bubble
    // above it differs. The diamond is the control case, where the shot survives and is eaten.
    const std::pair<const char*, bool> cases[] = {{"4", false}, {R"(5{"params":true})", false}, {"16", true}};
    for (const auto& [rival, eats] : cases) {
        open({format("Y . . . . %s . B", rival), R"(. . . . . . 14{"v_index":1,"z_pos":1})"});
        landShot(COLOR_RED);
        EXPECT_EQ(field().findVultureByVIndex(1)->isEating(), eats) << rival;
    }
}

TEST_F(BubbleKinds, LeavingVultureDoesNotEmptyACellThatAnotherBubbleHasTaken) {
    open({R"(Y . . . . 16 . 14{"v_index":1} 13{"v_index":1})"});
    cutLoose(8, 0);
    // The vulture is on its way out when the new bubble takes the cell it sat on. Its departure
    // must not clear that cell by position.
    field().addBall(BallItem::create(COLOR_BLUE, 7, 0));
    run("wait 1.5");
    EXPECT_THAT(picture(), testing::ElementsAre("Y . . . . 16 . B"));
}

TEST_F(BubbleKinds, IceBlockThatIsLostWhileSpreadingUnblocksTheCannon) {
    // Two moments within the spreading, an early and a later one, since losing the ice must free
    // the cannon at both.
    for (const float seconds : {0.05f, 0.25f}) {
        open({R"(Y . . . . 16 . . 17{"max_count":1} B)"});
        // With two shots already counted, the next one starts the spreading, which saves firing
        // them.
        kindAt<BallIceBlock>(8, 0).setCountShot(2);
        landShot(COLOR_RED);
        game().wait(seconds);
        cutLoose(8, 0);
        run("wait 1; until ready");
        EXPECT_TRUE(ballAt(9, 0)->isPlainColored());
    }
}

TEST_F(BubbleKinds, IceBlockWhoseNeighbourHasLeftFreezesNothing) {
    open({R"(Y . . . . 16 . . 17{"max_count":1} B)"});
    kindAt<BallIceBlock>(8, 0).setCountShot(2);
    landShot(COLOR_RED);
    // The neighbour goes after the spreading has begun, so the ice aims at a cell that is empty by
    // the time it would freeze it.
    cutLoose(9, 0);
    run("wait 1; until ready");
    EXPECT_THAT(picture(), testing::ElementsAre("Y . . . . 16 . . 17", ". . . . . R"));
}

// While chameleons change, each draws its canvas as well, and nothing else grows.
TEST_F(BubbleKinds, AFieldFullOfSpecialsStaysWithinSixtyDrawCallsAndAChangeAddsOnlyItsCanvas) {
    constexpr int kCallsPerCanvas = 4;
    open({"Y R B G P Y R B G P Y", "R1 B1 Y1 G1 P1 R1 B1 Y1 G1 P1", "R1 B1 Y1 G1 P1 16 R1 B1 Y1 G1 P1",
          R"(5 R12 R3 11{"params":"0,4"} . . . 4 6 17)", R"(11 2 9 10 . . . . 13{"v_index":1} 14{"v_index":1} 7)"});
    shootUp("R");
    // Taken after one shot, when no chameleon is changing, as the base for the comparison below.
    const int still = run("stats")["drawCalls"].asInt();
    EXPECT_LE(still, 60);

    landShot(COLOR_BLUE);
    run("wait 0.55");
    ASSERT_TRUE(kindAt<BallChameleon>(0, 1).isChanging());
    int canvases = 0;
    for (const BallItem* ball : field().getBalls()) {
        canvases += std::ranges::count_if(ball->getChildren(), [](const Node* child) {
            return dynamic_cast<const RenderTexture*>(child) != nullptr;
        });
    }
    // Keeps the limit below from being tested with few canvases or none.
    EXPECT_GT(canvases, 5);
    // With 50 calls at rest and 10 canvases the limit would be 50 + 4 * 10 = 90.
    EXPECT_LE(run("stats")["drawCalls"].asInt(), still + kCallsPerCanvas * canvases);
}
