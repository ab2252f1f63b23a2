#include "shooter/field/LevelFile.h"

#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "tests/support/LevelTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr level_file::Defaults kDefaults{.pearl_score_bonus = 0.5f, .pearl_star_bonus = 2, .lossesForEasier = 3};

LevelData parse(std::string_view level) { return level_file::parse(Json::parse(level).value(), 7, kDefaults).value(); }

using LevelFileInGame = LevelTest;

}  // namespace

TEST(LevelFile, ModesDecideWhichKeysCount) {
    const LevelData boss =
        parse(R"({"mode": "boss", "condition": 5, "rotation": 20, "boss": {"id": 4, "in_sphere": 2}})");
    EXPECT_EQ(boss.condition, 1);
    EXPECT_EQ(boss.rotation, 20);
    EXPECT_EQ(boss.boss.in_sphere, 2);

    const LevelData rescue = parse(R"({"mode": "resque", "rotation": 20, "pearl_star_bonus": 9})");
    EXPECT_EQ(rescue.mode, LevelMode::Rescue);
    EXPECT_EQ(rescue.condition, 11);
    EXPECT_EQ(rescue.rotation, 0);
    EXPECT_EQ(rescue.pearl_star_bonus, 2);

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
    EXPECT_THAT(data.octopuses, ElementsAre(true, false, false, false, false, false));
    EXPECT_THAT(data.bonuses, ElementsAre(true, true, true));
    EXPECT_EQ(data.rewardPopup, "x");
    EXPECT_THAT(data.rewards, ElementsAre(testing::FieldsAre("coins", 100), testing::FieldsAre("lives", 1)));
    EXPECT_EQ(std::pair(data.columns, data.rows), std::pair(5, 7));
    EXPECT_THAT(data.balls,
                ElementsAre(testing::FieldsAre(COLOR_RED, BALL_TESLA, Cell{4, 2}, -1, true, 0, "", -1, 0, 0),
                            testing::FieldsAre(COLOR_RED, BALL_ANIMAL, Cell{}, -1, false, 2.5f, "", -1, 0, 0),
                            testing::FieldsAre(COLOR_PINK, BALL_PLAIN, Cell{1, 6}, -1, false, 0, "", -1, 0, 0)));
}

TEST(LevelFile, BackgroundsChangeEveryTwentyLevels) {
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
        EXPECT_EQ(data.value().number, c.number);
    }
}

TEST_F(LevelFileInGame, BonusesStayUnlockedAndWhatWasSeenIsLeftOut) {
    overlay.write("levels/002.json", levelText({"R B"}, R"({"has_bonus": [true], "intro_comics": 7,
        "info_popup": "info_x", "reward_popup": {"id": "x", "coins": 1}})"));
    EXPECT_THAT(open({"R B"}, R"({"has_bonus": [false, true, false]})").getLevelData().bonuses,
                ElementsAre(false, true, false));

    PlayerData::storeBoolParam("level_comics_7", true);
    PlayerData::getInstance()->getLevel(2)->setInfoPopup(true);
    PlayerData::getInstance()->getLevel(2)->setRewardPopup(true);
    run("level 2");
    const LevelData& data = field().getLevelData();
    EXPECT_THAT(data.bonuses, ElementsAre(true, true, false));
    EXPECT_TRUE(PlayerInventory::getInstance()->getResource(InventoryResourceType::BonusFireball)->available);
    EXPECT_EQ(data.introComics, LevelData::kNone);
    EXPECT_EQ(data.infoPopup + data.rewardPopup, "");
}

TEST_F(LevelFileInGame, ALevelWithBadDataCanBePlayedAndRestarted) {
    open({}, R"({"star3": 0, "balls": [{"type": 16, "pos": "5,0"}, {"type": 0, "color": 1, "pos": "-1,0"}]})");
    EXPECT_EQ(Driver::requireNode("progress_delimetr_2").getPositionX(), 0);
    restart();
    EXPECT_EQ(ballAt(-1, 0)->getBallColor(), COLOR_BLUE);

    overlay.write("levels/002.json", levelText({". . . . . 16"}, R"({"stackSize": 60})"));
    run("level 2");
    std::set<COLOR_BALLS> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(field().getBulletByIndex(i).color);
    EXPECT_THAT(drawn, ElementsAre(COLOR_RED, COLOR_BLUE, COLOR_YELLOW, COLOR_GREEN, COLOR_PINK));
}
