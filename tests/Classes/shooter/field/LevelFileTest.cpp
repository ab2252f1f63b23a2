/*
 * Checks how a level's JSON becomes LevelData and how the game copes with files that are odd,
 * damaged or huge. The plain tests parse text directly and compare fields, covering defaults,
 * limits and dropped entries. The tests in the game write files into the overlay folder first,
 * then load or open them, so that the choice of file, the player's saved progress and the running
 * field take part as well.
 */
#include "shooter/field/LevelFile.h"

#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "tests/support/LevelTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Values for keys that a file lacks or may not set. They are picked to differ from the numbers in
// the tests, so an expected 2 or 0.5 can only have come from here.
constexpr level_file::Defaults kDefaults{.pearl_score_bonus = 0.5f, .pearl_star_bonus = 2, .lossesForEasier = 3};

// Parses as level 7 and takes the value at once, so it suits only texts that are expected to
// parse.
LevelData parse(std::string_view level) { return level_file::parse(Json::parse(level).value(), 7, kDefaults).value(); }

using LevelFileInGame = LevelTest;

}  // namespace

TEST(LevelFile, ModesDecideWhichKeysCount) {
    const LevelData boss =
        parse(R"({"mode": "boss", "condition": 5, "rotation": 20, "boss": {"id": 4, "in_sphere": 2}})");
    // A boss level ignores the file's condition of 5 and uses 1, yet keeps its rotation.
    EXPECT_EQ(boss.condition, 1);
    EXPECT_EQ(boss.rotation, 20);
    EXPECT_EQ(boss.boss.in_sphere, 2);

    // Here the condition is absent and becomes 11, the rotation of 20 is dropped, and the bonus of
    // 9 gives way to the default, as pearl_use_local is not set.
    const LevelData rescue = parse(R"({"mode": "resque", "rotation": 20, "pearl_star_bonus": 9})");
    EXPECT_EQ(rescue.mode, LevelMode::Rescue);
    EXPECT_EQ(rescue.condition, 11);
    EXPECT_EQ(rescue.rotation, 0);
    EXPECT_EQ(rescue.pearl_star_bonus, 2);

    // An unknown mode still parses. With pearl_use_local the file's star bonus counts, while the
    // score bonus it does not name stays at the default.
    const LevelData other = parse(R"({"mode": "x", "pearl_use_local": true, "pearl_star_bonus": 9})");
    EXPECT_EQ(other.mode, LevelMode::Other);
    EXPECT_EQ(other.pearl_star_bonus, 9);
    EXPECT_EQ(other.pearl_score_bonus, 0.5f);
}

TEST(LevelFile, ReadsBallsFlagsAndRewards) {
    const LevelData data = parse(R"({"mode": "classic", "octopuses": [true, 1],
        "reward_popup": {"coins": 100, "id": "x", "lives": 1},
        "balls": [{"type": 5, "pos": "4.9,2", "params": true}, {"type": 7, "pos": "1,2,3", "params": 2.5},
                  {"type": 40, "color": 9, "pos": "1,6", "v_index": 1.5}]})");
    // Only a real true counts, so the number 1 reads as false, and the list is filled up to six.
    // The bonuses, absent from the file, are all on.
    EXPECT_THAT(data.octopuses, ElementsAre(true, false, false, false, false, false));
    EXPECT_THAT(data.bonuses, ElementsAre(true, true, true));
    EXPECT_EQ(data.rewardPopup, "x");
    EXPECT_THAT(data.rewards, ElementsAre(testing::FieldsAre("coins", 100), testing::FieldsAre("lives", 1)));
    // One more than the largest column and row in use: column 4 gives 5 and row 6 gives 7.
    EXPECT_EQ(std::pair(data.columns, data.rows), std::pair(5, 7));
    // The position 4.9,2 is cut to column 4, and one with three numbers yields a default Cell. A
    // params value lands in the flag or the number by its JSON type. Type 40 falls back to a plain
    // bubble, color 9 to pink, and the fractional v_index to -1.
    EXPECT_THAT(data.balls,
                ElementsAre(testing::FieldsAre(COLOR_RED, BALL_TESLA, Cell{4, 2}, -1, true, 0, "", -1, 0, 0),
                            testing::FieldsAre(COLOR_RED, BALL_ANIMAL, Cell{}, -1, false, 2.5f, "", -1, 0, 0),
                            testing::FieldsAre(COLOR_PINK, BALL_PLAIN, Cell{1, 6}, -1, false, 0, "", -1, 0, 0)));
}

TEST(LevelFile, AbsurdNumbersAreHeldToWhatALevelCanUseAndLoggedWithTheFile) {
    const struct {
        const char* members;
        // A pointer to member lets one loop check different fields of LevelData.
        int LevelData::*field;
        int expected;
    } integers[] = {
        {R"("stackSize": -1)", &LevelData::stackSize, 0},
        {R"("stackSize": 2147483647)", &LevelData::stackSize, 999},
        {R"("condition": 0)", &LevelData::condition, 1},
        {R"("condition": -2147483648)", &LevelData::condition, 1},
        {R"("star3": -2147483648)", &LevelData::star3, 0},
        {R"("star1": 2147483647)", &LevelData::star1, 100'000'000},
        {R"("stackSize": 5000000000)", &LevelData::stackSize, 999},
    };
    for (const auto& c : integers) {
        // Each file and member is logged once.
        const std::string file = format("levels/%s.json", c.members);
        testing::internal::CaptureStderr();
        const LevelData data =
            level_file::parse(Json::parse(format(R"({"mode": "classic", %s})", c.members)).value(), 7, kDefaults, file)
                .value();
        EXPECT_EQ(data.*c.field, c.expected) << c.members;
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(file));
    }

    const LevelData boss = parse(R"({"mode": "boss", "rotation": 3.4e38, "timer": -5,
        "boss": {"id": 1, "attack": -2147483648, "in_sphere": 2147483647}})");
    // Rotation is held between -250 and 250, in both directions, even for numbers far beyond the
    // range of an int.
    EXPECT_EQ(boss.rotation, 250);
    EXPECT_EQ(boss.timer, 0);
    EXPECT_EQ(boss.boss.attack, 0);
    EXPECT_EQ(boss.boss.in_sphere, 99);
    EXPECT_EQ(parse(R"({"mode": "x", "rotation": -1e300})").rotation, -250);

    const LevelData rewarded = parse(R"({"mode": "classic", "reward_popup": {"id": "x", "coins": -100},
        "balls": [{"type": 7, "pos": "1,1", "params": 3.4e38}, {"type": 11, "rnd": 2147483647}]})");
    EXPECT_THAT(rewarded.rewards, ElementsAre(testing::FieldsAre("coins", 0)));
    EXPECT_EQ(rewarded.balls.at(0).numberParam, 1000);
    EXPECT_EQ(rewarded.balls.at(1).rnd, 999);
}

TEST(LevelFile, ACellHoldsOneEntryOfEachLayerAndAFileSomeThousand) {
    const LevelData crowded = parse(R"({"mode": "classic", "balls": [{"type": 0, "color": 1, "pos": "3,2"},
        {"type": 0, "color": 2, "pos": "3,2"}, {"type": 14, "pos": "3,2", "z_pos": 1},
        {"type": 14, "pos": "3,2", "z_pos": 1}, {"type": 14, "pos": "3,2"}]})");
    // The first entry for a cell wins: blue stays and the second colour is dropped. One vulture
    // with z_pos 1 has the upper layer to itself; its double goes, and so does the one without
    // z_pos, which would need the main layer's taken cell.
    EXPECT_THAT(crowded.balls, ElementsAre(testing::Field(&BallData::color, COLOR_BLUE),
                                           testing::Field(&BallData::type, BALL_VULTURE)));

    std::string many = R"({"mode": "classic", "balls": [)";
    for (int row = 0; row < 10'000; ++row) many += format(R"(%s{"type": 0, "pos": "0,%i"})", row ? "," : "", row);
    // None of the 10,000 rows share a cell, so the limit of 2000 alone does the cutting.
    EXPECT_EQ(parse(many + "]}").balls.size(), 2000u);
}

TEST(LevelFile, BackgroundsChangeEveryTwentyLevels) {
    // Level 20 is the last of the first twenty and 21 the first of the next, which checks both
    // sides of the change.
    EXPECT_EQ(level_file::backgroundPath(20, ""), "res/levels/bg0001.jpg");
    EXPECT_EQ(level_file::colorStripPath(21, "fair"), "res/levels/fair_back0002_color.png");
}

TEST_F(LevelFileInGame, TheNextValidFileIsUsedAndADamagedOneIsLoggedByName) {
    const auto write = [&](const std::string& name, int shots, const char* more = "") {
        overlay.write("levels/" + name + ".json", levelText({"R"}, format(R"({"stackSize": %i%s})", shots, more)));
    };
    write("016", 16);
    write("901", 1);
    write("901_l", 2);
    write("fair_901", 3, R"(, "looses_for_easiest_game": 1)");
    write("fair_901_l", 4);
    write("902", 5);
    overlay.write("levels/902_l.json", "{\"level\": ");
    overlay.write("levels/903.json", R"({"level": {"stackSize": 6}})");
    files().setOverlay(overlay.path());

    const struct {
        int number;
        const char* prefix;
        int losses;
        int shots;
        const char* logged;
    } cases[] = {{901, "", 2, 1, ""},           {901, "", 3, 2, ""},          {901, "fair", 1, 4, ""},
                 {902, "", 3, 5, "902_l.json"}, {903, "", 0, 16, "903.json"}, {904, "", 9, 16, ""}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const auto data = level_file::load(c.number, c.prefix, c.losses, kDefaults);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(c.logged));
        EXPECT_EQ(data.value().stackSize, c.shots) << c.number;
        // The level keeps the number that was asked for, even when another level's file supplied
        // the data.
        EXPECT_EQ(data.value().number, c.number);
    }
}

TEST_F(LevelFileInGame, BonusesStayUnlockedAndWhatWasSeenIsLeftOut) {
    overlay.write("levels/002.json", levelText({"R B"}, R"({"has_bonus": [true], "intro_comics": 7,
        "info_popup": "info_x", "reward_popup": {"id": "x", "coins": 1}})"));
    EXPECT_THAT(open({"R B"}, R"({"has_bonus": [false, true, false]})").getLevelData().bonuses,
                ElementsAre(false, true, false));

    // The seen marks must be stored before level 2 opens, since the load decides what to leave
    // out.
    PlayerData::storeBoolParam("level_comics_7", true);
    PlayerData::getInstance()->getLevel(2)->setInfoPopup(true);
    PlayerData::getInstance()->getLevel(2)->setRewardPopup(true);
    run("level 2");
    const LevelData& data = field().getLevelData();
    // The second bonus comes from the level opened before and the first from this file, so the two
    // lists add up.
    EXPECT_THAT(data.bonuses, ElementsAre(true, true, false));
    EXPECT_TRUE(PlayerInventory::getInstance()->getResource(InventoryResourceType::BonusFireball)->available);
    EXPECT_EQ(data.introComics, LevelData::kNone);
    EXPECT_EQ(data.infoPopup + data.rewardPopup, "");
}

TEST_F(LevelFileInGame, ALevelWithBadDataCanBePlayedAndRestarted) {
    open({}, R"({"star3": 0, "balls": [{"type": 16, "pos": "5,0"}, {"type": 0, "color": 1, "pos": "-1,0"}]})");
    EXPECT_EQ(Driver::requireNode("progress_delimetr_2").getPositionX(), 0);
    // The bubble at column -1 lies outside the grid's usual columns, but it must be kept and found
    // again after a restart.
    restart();
    EXPECT_EQ(ballAt(-1, 0)->getBallColor(), COLOR_BLUE);

    overlay.write("levels/002.json", levelText({". . . . . 16"}, R"({"stackSize": 60})"));
    run("level 2");
    // The set drops repeats and sorts by enum value, so the 60 queued shots must show all five
    // colours between them, although the level's text names none.
    std::set<COLOR_BALLS> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(field().getBulletByIndex(i).color);
    EXPECT_THAT(drawn, ElementsAre(COLOR_RED, COLOR_BLUE, COLOR_YELLOW, COLOR_GREEN, COLOR_PINK));
}

TEST_F(LevelFileInGame, AFileOfTenThousandRowsOrOfOneCellOpensAsAFieldThatCanBePlayed) {
    open(Rows(10'000, "R B Y G P R B Y G P R"));
    EXPECT_EQ(field().getBallCount(), 2000);
    run("shoot 90");

    // Five thousand entries for the same cell: the file is long, but the field it makes holds one
    // bubble.
    overlay.write("levels/002.json", levelText(
                                         {}, R"({"balls": [)" + [] {
                                             std::string many;
                                             for (int i = 0; i < 5000; ++i)
                                                 many +=
                                                     format(R"(%s{"type": 0, "color": 1, "pos": "5,0"})", i ? "," : "");
                                             return many;
                                         }() + "]}"));
    run("level 2");
    EXPECT_EQ(field().getBallCount(), 1);
    // The second stats closes a second of play, in which 99 of 100 steps should take less than 50
    // ms.
    EXPECT_EQ(run("stats; wait 1; stats")["stepMsP99"].asDouble() < 50, true);
}
