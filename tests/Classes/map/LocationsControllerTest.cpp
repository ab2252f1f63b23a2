/*
 * Checks how map locations are loaded, stacked and asked about the player's progress. A test
 * queues small location files with add() or addFile(), which write them to the overlay; they count
 * for nothing until load() hands them to a new controller. Wins come after that, because pass()
 * looks its marker up in the loaded locations. Tests of the map itself open it after load(), and a
 * plain test of the clock text closes the file.
 */
#include "map/ClockText.h"
#include "tests/Classes/map/MapTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// Replaces the game's locations by small ones.
class Locations : public MapTest {
protected:
    void SetUp() override { launchToMenu(); }

    /// A letter a marker: c classic, h hard, anything else a blocker.
    void add(int id, int firstLevel, std::string_view markers, const std::string& prefix = "") {
        Json list = Json::array();
        for (int level = firstLevel; const char kind : markers) {
            // The spelling of the mode decides the kind: "classic" makes a playable level,
            // "Classic" a blocker. With firstLevel 3, "ch#" gives level 3 classic, level 4 classic
            // and hard, and level 5 a blocker.
            list.push(Json::object({{"id", level},
                                    {"label_id", level},
                                    {"x", 100},
                                    {"y", 50},
                                    {"prefix", prefix},
                                    {"mode", kind == 'c' || kind == 'h' ? "classic" : "Classic"},
                                    {"hard_mode", kind == 'h'}}));
            ++level;
        }
        addFile(Json::object({{"id", id},
                              {"width", 384},
                              {"height", 500},
                              {"prefix", prefix},
                              {"path_node", "location0001"},
                              {"markers", list}})
                    .dump());
    }

    void addFile(const std::string& text) {
        // The right side of an assignment is evaluated first, so the size is taken before the
        // entry joins: the first file is test0.
        entries.emplace_back(0).name = format("test%zu", entries.size());
        overlay.write("locations/" + entries.back().name + ".json", text);
    }

    void load() {
        LocationsController::removeInstance();
        LocationsController::getInstance();
        LocationsController::LoadLocations(entries);
    }

    std::vector<LocationGameData> entries;
};

TEST_F(Locations, StackByIdAndEventMapsStartHigher) {
    add(10, 3, "c");
    add(1, 1, "c");
    add(2, 2, "#");
    add(3, 1, "c", "fair1");
    load();

    EXPECT_THAT(locations().getVectorMapID(), ElementsAre("", "fair1"));
    EXPECT_EQ(marker(1).getAvatarPos(), Vec2(100, 120));
    EXPECT_EQ(marker(2).getAvatarPos(), Vec2(100, 1150));
    EXPECT_EQ(marker(3).getFriendAvatarPos(), Vec2(100, 2150));
    // A daily marker stands at its marker's y of 50 plus the start of its location, so the fair
    // starts 282 higher. On the main map each location lifts the next by 1000.
    EXPECT_EQ(locations().getMarkerByLabelId(1, "fair1")->getDailyMarkerPos(), Vec2(100, 332));
    EXPECT_EQ(locations().getLocationsByPrefix("fair1").front()->getName(), "fair1_location0003");
}

TEST_F(Locations, EveryFairHasBothItsEnds) {
    const std::string fairs[] = {"fair1", "fair2", "fair3"};
    add(1, 1, "c");
    for (const std::string& fair : fairs) add(1, 1, "c", fair);
    load();
    openMap();
    for (const std::string& fair : fairs) {
        map().activateMap(fair, ENTER_TASKS_ALL);
        EXPECT_THAT(map().findNode<ui::Text>("lbl_coming_soon")->getString(), HasSubstr("The fair ends here"));
        EXPECT_TRUE(map().findNode("quay")) << fair;
    }
}

TEST_F(Locations, KnowWhereThePlayerStands) {
    add(1, 1, "c#c");
    add(2, 4, "#c");
    load();

    // Levels 1, 3 and 5 are playable, 2 and 4 are blockers. After three wins the highest open
    // marker is blocker 4, the playable one stays 3, and only 1 and 3 count as won. After five
    // nothing lies beyond, so the highest stays 5.
    const struct {
        int passed, highest, playable, won;
    } cases[] = {{0, 1, 1, 0}, {1, 2, 1, 1}, {2, 3, 3, 1}, {3, 4, 3, 2}, {4, 5, 5, 2}, {5, 5, 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        passUpTo(c.passed);
        EXPECT_EQ(locations().getCurAvailableLevelId(""), c.highest);
        EXPECT_EQ(locations().getMaxAvailableLevelMarker(""), &marker(c.playable));
        EXPECT_EQ(locations().getCountCompleteLevelsWithoutBlockers(""), c.won);
        EXPECT_EQ(locations().getLastAvailableLevelMarker(""), &marker(c.highest));
        EXPECT_EQ(marker(c.highest).getState(), c.passed == 5 ? LEVEL_STATE::PASSED : LEVEL_STATE::AVAILABLE);
    }
    EXPECT_EQ(locations().GetCountLevelsWithoutBlockers(""), 3);

    EXPECT_EQ(locations().getLastAvailableLevelMarker("fair9"), nullptr);
    EXPECT_EQ(locations().getMaxAvailableLevelMarker("fair9"), nullptr);
    EXPECT_EQ(locations().getCurAvailableLevelId("fair9"), 0);
}

TEST_F(Locations, ABlockerBehindThePlayerOpensUnlessItEndsItsLocation) {
    add(1, 1, "c#c#");
    add(2, 5, "c");
    load();
    // Blockers 2 and 4 stay open behind the player. 2 gets a score of 1, while 4 is the last
    // marker of location 1 and so remains the current level although 5 is won.
    for (const int level : {1, 3, 5}) pass(level);

    locations().autoCompleteLockMarker();

    EXPECT_EQ(PlayerData::getInstance()->getLevelResult(2).score, 1);
    EXPECT_EQ(locations().getCurAvailableLevelId(""), 4);
}

TEST_F(Locations, HardLevelsCountForTheBlockerWhereThePlayerStands) {
    add(1, 1, "hch#h#c");
    load();
    passUpTo(3);
    // Blocker 4 has hard level 1 on record, which leaves only 3 to list. After five wins the
    // player stands at blocker 6, which has no record, so 1, 3 and 5 are listed.
    PlayerData::getInstance()->getLevel(4)->addHardLevel("1");
    EXPECT_THAT(locations().getHardModeMarkers(""), ElementsAre(&marker(3)));

    passUpTo(5);
    EXPECT_THAT(locations().getHardModeMarkers(""), ElementsAre(&marker(1), &marker(3), &marker(5)));
}

TEST_F(Locations, OneThatCannotBeReadIsNamedAndLeftOut) {
    addFile(R"({"id": 1, "height": )");
    add(2, 1, "cc");
    addFile(R"({"id": "3", "height": 500, "markers": 7})");
    add(4, 3, "c");
    entries.emplace_back(0).name = "absent";
    load();

    EXPECT_THAT(takeProblems(),
                ElementsAre(HasSubstr("locations/test"), HasSubstr("locations/test"), HasSubstr("absent")));
    // Skipped locations take up no height: location 4 lies directly on location 2, at 1000 plus
    // the marker's 50.
    EXPECT_EQ(marker(3).getDailyMarkerPos(), Vec2(100, 1050));
    openMap();
    map().levelTouchEvent(nullptr, 1);
    run("until popup level_pop");
}

TEST_F(Locations, TheMapOpensAndClosesWithoutAny) {
    load();
    openMap();
    run("drag 384 800 384 200; back; until scene MainMenuScene");
}

TEST(ClockText, HoursStartOverAtSixty) {
    EXPECT_EQ(clockText(3723), "01:02:03");
    EXPECT_EQ(clockText(61 * 3600 + 59), "01:00:59");
}

}  // namespace
