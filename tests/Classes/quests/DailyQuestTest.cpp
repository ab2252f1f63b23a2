/*
 * Checks daily quests in three settings: the countdown text and the quest record alone, the
 * controller in a launched game, and the game's own configuration. A controller test first sets
 * the clock, the configuration and any stored quest, because the launch reads them, and then
 * launches, mostly through launchAt(). From there generate() makes a quest, updateTimer() brings
 * it in line with the clock, completeLevel() fills its goal and the reward popup ends it. Several
 * tests compare the stored text with serialize(), to be sure that the state in memory has also
 * been saved.
 */
#include "Window/WindowController.h"
#include "quests/DailyQuestController.h"
#include "tests/Classes/map/MapTest.h"

using namespace engine;
using testing::IsEmpty;

namespace {

// Hours are not cut at a day: 100000 seconds are 27 hours (97200), 46 minutes (2760) and 40
// seconds.
TEST(DailyQuestText, CountdownsShowWholeHoursAndNeverGoBelowZero) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"}, {100000, "27:46:40"}, {0, "00:00:00"}, {-5, "00:00:00"}, {86400, "24:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(dailyQuestCountdown(c.seconds), c.text) << c.seconds;
}

TEST(DailyQuestRecord, TheActiveGoalIsTheFirstOpenOneSoThatEveryGoalFills) {
    DailyQuest quest;
    quest.goals = {{.id = 1, .maxCount = 1}, {.id = 2, .maxCount = 2}};
    for (int level = 1; level <= 3; ++level) quest.levels.push_back({.level = level});

    // Read before each win: level 1 fills the first goal, which needs one, so levels 2 and 3 both
    // go to the second.
    const int expectedGoal[] = {1, 2, 2};
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(quest.getActiveGoal()->id, expectedGoal[level - 1]);
        quest.completeLevel(level);
    }
    EXPECT_TRUE(quest.checkCompletedGoals());
    EXPECT_EQ(quest.getActiveGoal()->id, 2);  // the last, once all are full
    EXPECT_EQ(quest.getCountCompleteLevel(), 3);
}

TEST(DailyQuestRecord, AWonLevelCountsOnce) {
    DailyQuest quest;
    quest.goals = {{.id = 1, .maxCount = 3}};
    quest.levels = {{.level = 7}, {.level = 9}};
    quest.completeLevel(7);
    quest.completeLevel(7);
    // Level 8 is not in the quest, so its win adds nothing, just like the second win of 7.
    quest.completeLevel(8);
    EXPECT_EQ(quest.goals[0].count, 1);
    // checkLevel() holds only for quest levels still to be won. Once 7 is won,
    // checkShowCompleteLevel() answers for it instead.
    EXPECT_FALSE(quest.checkLevel(7));
    EXPECT_TRUE(quest.checkLevel(9));
    EXPECT_TRUE(quest.checkShowCompleteLevel(7));
}

TEST(DailyQuestRecord, StoredTextReadsBackAndDamagedTextRestoresNothing) {
    DailyQuest quest;
    quest.protoId = 4;
    quest.startTime = 1'800'000'000;
    quest.finishTime = 1'800'050'400;
    quest.goals = {{.id = 1, .itemId = 2, .count = 1, .maxCount = 3}};
    quest.levels = {{.level = 5, .complete = true}, {.level = 8}};
    quest.takeReward = true;

    DailyQuest copy;
    ASSERT_TRUE(copy.deserialize(quest.serialize()));
    EXPECT_EQ(copy.serialize(), quest.serialize());
    EXPECT_FALSE(copy.levels[1].complete);
    EXPECT_FALSE(copy.goals[0].complete);

    // Both lists must be present for a record to be read, so one with only goals or only levels is
    // refused like text that is cut off or is no object. An empty list of levels is accepted, as
    // the last record here shows.
    for (const char* damaged : {"", "{}", "[1]", R"({"goals": []})", R"({"levels": []})", "{\"goals\": [", "7"}) {
        DailyQuest untouched;
        EXPECT_FALSE(untouched.deserialize(damaged)) << damaged;
    }
    // A goal that reached its count is complete, whatever its flag says.
    ASSERT_TRUE(copy.deserialize(R"({"goals": [{"id": 1, "count": 3, "max_count": 3}], "levels": []})"));
    EXPECT_TRUE(copy.checkCompletedGoals());
}

/// The game with daily quests from level 3 on, between 08:00 and 22:00, and levels 1 to 12 won.
class DailyQuests : public MapTest {
protected:
    // A whole number of days since the epoch (20836 × 86400), so adding hours gives the time of
    // day directly.
    static constexpr int64_t kMonday = 1'800'230'400;  ///< a Monday, 00:00 UTC
    static constexpr int64_t kHour = 3600;

    // Does not launch, so that a test can still replace the configuration, or add a stored quest,
    // before launchAt().
    void SetUp() override {
        overlay.write(DailyQuestController::CONFIG_FILE,
                      config(R"({"id": 1, "item": -1, "min_count": 3, "max_count": 3})"));
    }

    // The window opens at 28800 s, 08:00, and lasts 50400 s, 14 hours, up to 22:00. The goal is
    // pasted in as JSON text, so a test can choose between a fixed count and a range.
    static std::string config(const std::string& goal, int proto = 1) {
        return format(R"({"daily_quest_available_after": 3, "daily_quest_start_time": 28800,
                          "daily_quest_duration": 50400,
                          "daily_quests": [{"id": %i, "goals": [%s], "rewards": [{"type": "coins", "count": 70},
                                                                                {"type": "pearls", "count": 2}]}],
                          "daily_quest_items": [{"id": 0, "name": "shell"}, {"id": 1, "name": "anchor"}]})",
                      proto, goal.c_str());
    }

    // The clock is set before the launch, but the wins are stored after it, since pass() needs the
    // loaded markers. Activation comes last, when the controller has been given the main map's
    // markers with their wins. A test that needs a fresh quest still calls generate() itself.
    void launchAt(int64_t time, int passed = 12) {
        options.time = static_cast<double>(time);
        launchToMenu();
        passUpTo(passed);
        daily().updateLevels(locations().getMarkers(""));
        daily().activate();
    }

    static DailyQuestController& daily() { return *DailyQuestController::getInstance(); }
    // Dereferences the current quest unchecked, so tests assert that there is one first. Ask again
    // after generate() or updateServerSave() instead of keeping the reference, as these can
    // replace the quest.
    static DailyQuest& quest() { return *daily().getCurrentQuest(); }

    // Returns a copy of the numbers, so a loop over it may call completeLevel() without walking
    // the list that the call changes.
    static std::vector<int> questLevels() {
        std::vector<int> levels;
        for (const DailyQuestLevel& record : quest().levels) levels.push_back(record.level);
        return levels;
    }

    static std::string storedQuest() { return PlayerData::getInstance()->loadDailyQuest(); }

    /// A stored quest of prototype `proto`, of the day that starts at `day`, with `count` of 3 items found.
    static std::string olderQuest(int64_t day, int count, int proto = 1) {
        // Both flags stay false even with a count of 3, which describes a quest whose items are
        // all found but whose reward has not been taken.
        return format(R"({"goals": [{"id": 1, "count": %i, "max_count": 3, "item": 0}],
                          "levels": [{"id": 4, "complete": true}, {"id": 6, "complete": false}],
                          "id": %i, "complete": false, "takeReward": false,
                          "start_time": %lld, "finish_time": %lld})",
                      count, proto, static_cast<long long>(day + 8 * kHour), static_cast<long long>(day + 22 * kHour));
    }
};

TEST_F(DailyQuests, TheyBeginOnceTheirLevelIsOpenWithoutWaitingForItsWin) {
    // launchAt() would call activate() itself. Here init() has to decide alone whether the player
    // has come far enough.
    options.time = static_cast<double>(kMonday + 10 * kHour);
    launchToMenu();
    // Two wins are enough: with 1 and 2 won, level 3 is open though not yet won.
    const struct {
        int passed;
        bool reached;
    } cases[] = {{1, false}, {2, true}, {3, true}};  // they begin at level 3
    for (const auto& c : cases) {
        passUpTo(c.passed);
        daily().init();  // as at start-up
        EXPECT_EQ(daily().isActivated(), c.reached) << c.passed;
        EXPECT_EQ(daily().getCurrentQuest() != nullptr, c.reached) << c.passed;
    }
}

TEST_F(DailyQuests, AQuestPicksWonMainMapLevelsClearOfTheirNeighboursInsideTodaysWindow) {
    launchAt(kMonday + 10 * kHour);
    daily().generate();
    ASSERT_NE(daily().getCurrentQuest(), nullptr);
    EXPECT_EQ(quest().startTime, kMonday + 8 * kHour);
    EXPECT_EQ(quest().finishTime, kMonday + 22 * kHour);
    EXPECT_EQ(quest().levels.size(), 3u);
    for (const int level : questLevels()) {
        SCOPED_TRACE(level);
        // launchAt() passes levels 1 to 12, so a higher number would be a level that the player
        // has not won.
        EXPECT_LE(level, 12);
        EXPECT_FALSE(marker(level).isBlocker());
        EXPECT_FALSE(DailyQuestController::checkIntersectionCloud(marker(level)));
    }
    // generate() has already stored the quest, without waiting for the first win.
    EXPECT_EQ(storedQuest(), daily().serialize());

    daily().updateTimer(0);
    EXPECT_TRUE(quest().visible);
    EXPECT_EQ(daily().getPanelState(), DAILY_QUEST_PANEL_STATE::ACTIVE);
    // From 10:00 to the window's end at 22:00. The 5 seconds allow for the time that passes after
    // the launch.
    EXPECT_NEAR(daily().getSecondsLeft(), 12 * kHour, 5);
}

TEST_F(DailyQuests, LevelsOfAnotherMapNeverBecomeQuestLevels) {
    launchAt(kMonday + 10 * kHour);
    const RefPtr<LevelMarker> fair = LevelMarker::create(1, 30, GameMode::Classic, {}, "fair1");
    PlayerData::getInstance()->storeLevelResult(30, "fair1", {.score = 900, .stars = 1}, false, false);
    fair->updateProgressData();
    // The fair's level must really be won; otherwise it could be left out for that reason alone
    // and the test would prove nothing about maps.
    ASSERT_TRUE(fair->isPassed());

    // The controller is handed the fair's marker alone, and the quest must still find its three
    // levels on the main map.
    daily().updateLevels({fair.get()});
    daily().generate();
    ASSERT_NE(daily().getCurrentQuest(), nullptr);
    EXPECT_EQ(quest().levels.size(), 3u);
    for (const int level : questLevels()) EXPECT_TRUE(level <= 12 && marker(level).isPassed()) << level;
}

TEST_F(DailyQuests, WithFewerLevelsThanTheGoalAsksTheGoalShrinksToThem) {
    // Replaces the file written by SetUp(), and so has to come before launchAt(). The goal asks
    // for 40 items, while only five levels will be won.
    overlay.write(DailyQuestController::CONFIG_FILE, config(R"({"id": 1, "item": 0, "count": 40})"));
    launchAt(kMonday + 10 * kHour, 5);
    daily().generate();
    ASSERT_NE(daily().getCurrentQuest(), nullptr);
    const int levels = static_cast<int>(quest().levels.size());
    EXPECT_GT(levels, 0);
    EXPECT_LE(levels, 5);
    // The goal is cut to the number of levels actually picked. Left at 40 it could never be
    // filled, and the reward would never fall due.
    EXPECT_EQ(quest().goals[0].maxCount, levels);

    daily().updateTimer(0);
    for (const int level : questLevels()) daily().completeLevel(level);
    EXPECT_TRUE(quest().isRewardDue());
}

TEST_F(DailyQuests, AFullQuestKeepsItsRewardUntilTakenAndAnEmptyDayHasNoQuest) {
    launchAt(kMonday + 10 * kHour);
    daily().generate();
    daily().updateTimer(0);
    for (const int level : questLevels()) daily().completeLevel(level);
    ASSERT_TRUE(quest().isRewardDue());
    const std::string full = daily().serialize();

    // A new quest must not push out a full one whose reward has not been taken.
    daily().generate();
    EXPECT_EQ(daily().serialize(), full);

    // The next day's window comes and goes; the reward still waits, and the wait is for the day after.
    Environment::get().advanceClock(static_cast<double>(DailyQuest::DAY + 13 * kHour));
    // Monday 10:00 plus 37 hours is Tuesday 23:00, nine hours before the window of Wednesday opens
    // at 08:00.
    daily().updateTimer(0);
    EXPECT_EQ(daily().serialize(), full);
    EXPECT_EQ(daily().getPanelState(), DAILY_QUEST_PANEL_STATE::WAITING);
    EXPECT_NEAR(daily().getSecondsLeft(), 9 * kHour, 5);

    quest().setTakeReward(true, false);
    quest().setComplete(true);
    // The next daily() call builds a new controller, which this test gives no markers. generate()
    // then ends without a quest and stores an empty object in place of the paid one.
    daily().removeInstance();
    daily().generate();
    EXPECT_EQ(daily().getCurrentQuest(), nullptr);
    EXPECT_EQ(storedQuest(), "{}");
    daily().updateTimer(0);  // and nothing breaks without one
}

TEST_F(DailyQuests, AnOlderQuestWhoseWindowIsOverTodayCountsDownToTomorrow) {
    // Saturday's quest, with one of three items found. On Monday at 23:00 it is out of date, but
    // today's window has closed, so the wait runs nine hours to Tuesday 08:00.
    options.store.emplace_back("daily_quest", olderQuest(kMonday - 2 * DailyQuest::DAY, 1));
    launchAt(kMonday + 23 * kHour);
    daily().updateTimer(0);
    EXPECT_EQ(daily().getPanelState(), DAILY_QUEST_PANEL_STATE::WAITING);
    EXPECT_NEAR(daily().getSecondsLeft(), 9 * kHour, 5);
    EXPECT_EQ(quest().startTime, kMonday - 2 * DailyQuest::DAY + 8 * kHour);  // kept until the next window

    // Inside the next window, a new quest.
    Environment::get().advanceClock(static_cast<double>(10 * kHour));
    // Now it is Tuesday 09:00, an hour into the window. The quest and its panel are read after two
    // timer steps.
    daily().updateTimer(0);
    daily().updateTimer(0);
    EXPECT_EQ(quest().startTime, kMonday + DailyQuest::DAY + 8 * kHour);
    EXPECT_EQ(daily().getPanelState(), DAILY_QUEST_PANEL_STATE::ACTIVE);
}

TEST_F(DailyQuests, AFinishedQuestWithoutItsPrototypeIsDroppedAndANewOneMade) {
    // The configuration knows only prototype 1, so nothing tells what a quest of prototype 99
    // pays. Unlike a full quest with a known prototype, it is not kept, and the launch alone ends
    // with a new one.
    options.store.emplace_back("daily_quest", olderQuest(kMonday, 3, 99));
    launchAt(kMonday + 10 * kHour);
    ASSERT_NE(daily().getCurrentQuest(), nullptr);
    EXPECT_EQ(quest().protoId, 1);
    EXPECT_FALSE(quest().checkCompletedGoals());
    EXPECT_EQ(storedQuest(), daily().serialize());
}

TEST_F(DailyQuests, TheRewardPopupEndsAQuestThatHasNothingToPay) {
    launchAt(kMonday + 10 * kHour);
    daily().generate();
    daily().updateTimer(0);
    for (const int level : questLevels()) daily().completeLevel(level);
    // The rewards come from the prototype, so without it the popup has nothing to hand out. It
    // must still complete the quest, or the reward would stay due for good.
    quest().proto = nullptr;
    run("popup daily_quest_reward; until popup daily_quest_reward; tap Button_getReward; until clear");
    EXPECT_TRUE(quest().complete);
    EXPECT_FALSE(quest().isRewardDue());
}

TEST_F(DailyQuests, ClosingTheRewardPopupFliesEveryRewardAndPaysItOnce) {
    launchAt(kMonday + 10 * kHour);
    daily().generate();
    daily().updateTimer(0);
    for (const int level : questLevels()) daily().completeLevel(level);
    // Taken before the popup opens, so that the check below measures only what this quest pays.
    const int coins = run("state")["inventory"]["coins"].asInt();

    run("popup daily_quest_reward; until popup daily_quest_reward; tap Button_closePopUp; wait 0.5");
    // Half a second after the close one window is still there. Going back at that moment must
    // neither lose the rewards nor pay them twice: the coins rise by exactly 70.
    EXPECT_EQ(WindowController::getWindows().size(), 1u);
    run("back; wait 3");
    EXPECT_EQ(run("nodes")["nodes"].dump().find("res_node_flight") != std::string::npos, true);
    run("until clear; state");
    const Json inventory = run("state")["inventory"];
    EXPECT_EQ(inventory["coins"].asInt(), coins + 70);
    EXPECT_EQ(inventory["pearls"].asInt(), 2);
    EXPECT_TRUE(quest().complete);
    EXPECT_TRUE(quest().takeReward);
    EXPECT_EQ(storedQuest(), daily().serialize());

    // The quest is over though its window is still open, so the panel turns to waiting for the
    // next one.
    daily().updateTimer(0);
    EXPECT_EQ(daily().getPanelState(), DAILY_QUEST_PANEL_STATE::WAITING);
}

TEST_F(DailyQuests, ABackendSaveReplacesTheQuestForGoodAndAnEmptyOneKeepsThemOn) {
    launchAt(kMonday + 10 * kHour);
    const std::string saved = olderQuest(kMonday, 1);
    daily().updateServerSave(saved);
    ASSERT_NE(daily().getCurrentQuest(), nullptr);
    EXPECT_EQ(quest().goals[0].count, 1);
    EXPECT_EQ(quest().startTime, kMonday + 8 * kHour);
    EXPECT_EQ(storedQuest(), daily().serialize());
    daily().updateTimer(0);
    EXPECT_TRUE(quest().visible);
    EXPECT_NEAR(daily().getSecondsLeft(), 12 * kHour, 5);

    // A save without a quest drops the current one but leaves daily quests switched on, and a new
    // quest starts with a count of 0 instead of the saved 1.
    daily().updateServerSave("{}");
    EXPECT_TRUE(daily().isActivated());
    ASSERT_NE(daily().getCurrentQuest(), nullptr);
    EXPECT_EQ(quest().goals[0].count, 0);
}

// Writes no configuration to the overlay, unlike DailyQuests, so its test reads the game's own
// file.
class DailyQuestContent : public MapTest {};

TEST_F(DailyQuestContent, QuestsHaveOneGoalItemsCountFromZeroAndTheWindowStaysInsideTheDay) {
    launchToMenu();
    const std::optional<Json> config = Json::load(DailyQuestController::CONFIG_FILE);
    ASSERT_TRUE(config);
    ASSERT_TRUE((*config)["daily_quest_available_after"].isInt());
    // A missing value reads as -1 and fails the checks below instead of passing as midnight.
    const int start = (*config)["daily_quest_start_time"].asInt(-1);
    const int duration = (*config)["daily_quest_duration"].asInt(-1);
    EXPECT_GE(start, 0);
    EXPECT_GT(duration, 0);
    EXPECT_LE(start + duration, DailyQuest::DAY);

    const Json::Array& items = (*config)["daily_quest_items"].elements();
    // Each item's id must equal its position in the list, so that a goal's item number can serve
    // as an index.
    for (size_t id = 0; id < items.size(); ++id) EXPECT_EQ(items[id]["id"].asInt(-1), static_cast<int>(id));

    // The levels won before quests begin must hold the biggest quest.
    int biggest = 0;
    for (const Json& quest : (*config)["daily_quests"].elements()) {
        SCOPED_TRACE(quest.dump());
        ASSERT_EQ(quest["goals"].size(), 1u);
        EXPECT_FALSE(quest["rewards"].elements().empty());
        const Json& goal = quest["goals"][0];
        // Only the upper end is checked, since -1, also the default for a missing item, is a value
        // that a goal may have.
        EXPECT_LT(goal["item"].asInt(-1), static_cast<int>(items.size()));
        // A goal gives either a fixed count or a range, so the larger of the two numbers is what
        // it can ask for at most.
        biggest = std::max({biggest, goal["count"].asInt(), goal["max_count"].asInt()});
    }
    int clear = 0;
    for (const LevelMarker* level : locations().getMarkers("")) {
        if (level->isBlocker()) continue;
        // Every level can carry an icon, so a quest always finds the levels it asks for.
        EXPECT_FALSE(DailyQuestController::checkIntersectionCloud(*level)) << "level " << level->getLevel();
        // Blockers were skipped above, so this counts just the playable levels up to the one where
        // quests begin. A goal larger than this count could not find enough levels on the first
        // day.
        if (level->getLevel() <= (*config)["daily_quest_available_after"].asInt()) ++clear;
    }
    EXPECT_GE(clear, biggest);
}

}  // namespace
