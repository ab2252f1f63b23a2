/*
 * Checks how the player's progress is read from the settings store, changed in play or by a
 * backend save, and written back. Tests plant raw records with store(), bring the controllers up
 * with start() or a launch, and compare what the singletons and settings() then hold. Time is
 * simulated: options.time is the starting moment and advanceClock moves on from there. Records
 * have to be planted before the start, which reads them.
 */
#include "data/PlayerData.h"

#include <sys/wait.h>

#include <csignal>

#include "app/GameController.h"
#include "data/ContentController.h"
#include "data/DailyBonusSave.h"
#include "data/GameTimersData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "social/playfab/cPlayfabUser.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Slot = InventoryResourceType;

namespace {

constexpr int kDay = 86400;

class PlayerDataTest : public GameTest {
protected:
    /// The controllers without any scene.
    PlayerData& start() {
        game();
        GameController::getInstance();
        return *PlayerData::getInstance();
    }

    void store(const std::string& key, const std::string& value) { options.store.emplace_back(key, value); }
    // Counts from options.time, the moment of the start, and not from the advanced clock: after
    // advanceClock(10) the present is inSeconds(10). A negative argument gives a moment before the
    // start.
    std::string inSeconds(int64_t seconds) const {
        return std::to_string(static_cast<int64_t>(options.time) + seconds);
    }

    static int amount(Slot type) { return PlayerInventory::getInstance()->getResAmount(type); }
    static GameTimersData& timers() { return *GameTimersData::getInstance(); }
};

TEST_F(PlayerDataTest, AFirstStartFillsThePurseAndStartsTheOffer) {
    overlay.write("config/config.json", R"({"init_money": 100, "starter_pack_time": 3600})");
    PlayerData& player = start();
    EXPECT_EQ(settings().getString("version"), "2.5.14");
    EXPECT_EQ(amount(Slot::Lives), 5);
    EXPECT_EQ(amount(Slot::Coins), 100);
    EXPECT_TRUE(player.isStarterPackActive());
    EXPECT_FALSE(player.isDailyBonusActive());
    EXPECT_FALSE(settings().has("life_timer"));
}

TEST_F(PlayerDataTest, DamagedRecordsGiveTheirDefaults) {
    for (const char* key : {"user_profile", "daily_bonus", "level1", "tutorial", "ab_test", "events_progress", "quests",
                            "cache_content", "palyer_inventory", "life_timer"}) {
        store(key, R"({"score":12,"resources":[{"id)");
    }
    // This record parses, but its members have the wrong types. The score and the stars fall back
    // to 0, while the timer of 12.9 is cut to 12. The id of 2 comes from the key, as the record
    // has none.
    store("level2", R"({"score":"high","star":[],"timer":12.9,"first_play":1})");
    PlayerData& player = start();

    EXPECT_TRUE(UserProfileSave::getInstance()->has_music);
    EXPECT_EQ(amount(Slot::Lives), 5);
    EXPECT_EQ(player.getLevel(1)->serialize(), R"({"id":1,"score":0,"star":0})");
    EXPECT_EQ(player.getLevel(2)->serialize(), R"({"id":2,"score":0,"star":0,"timer":12})");
    player.SaveProgress(SAVE_ALL, false, false);
}

TEST_F(PlayerDataTest, AnOverdueLifeTimerGivesItsLivesAndKeepsTheRemainder) {
    store("palyer_inventory", R"({"resources":[{"id":11,"amount":0}]})");
    // A life takes 1800 seconds. The first was due 3700 seconds ago, the second 1900 and the third
    // 100, which makes three lives and leaves 1700 seconds until the next.
    store("life_timer", inSeconds(-3700));
    start();
    EXPECT_EQ(amount(Slot::Lives), 3);
    EXPECT_EQ(timers().GetTimer(TIMER_LIFE), 1700);
}

TEST_F(PlayerDataTest, ATimerIsInTheStoreExactlyWhileItRuns) {
    store("unlimited_lives_timer", inSeconds(0));
    start();
    EXPECT_FALSE(PlayerInventory::getInstance()->isUnlimitedLivesActive());

    // The amount is in minutes, and the store holds the moment the timer ends, not its length: 30
    // gives the start plus 1800 seconds.
    PlayerInventory::addRes(Slot::UnlimitedLives, 30, true, false);
    EXPECT_EQ(settings().getString("unlimited_lives_timer"), inSeconds(1800));
    timers().StopTimer(TIMER_STARTER_PACK);
    EXPECT_FALSE(settings().has("starter_pack_timer"));
}

TEST_F(PlayerDataTest, ATimerFromTheBackendReportsEverySecond) {
    launchToMenu();
    int reports = 0;
    const Listener listener = events().listen("update_lives_timer", [&] { ++reports; });
    PlayerData::getInstance()->updateServerSave(R"({"timers":{"starter_pack_timer":0,"unlimited_lives_timer":)" +
                                                inSeconds(500) + "}}");
    run("wait 3");
    EXPECT_EQ(reports, 3);
    EXPECT_FALSE(PlayerData::getInstance()->isStarterPackActive());
}

TEST_F(PlayerDataTest, TheDailyBonusCountsConsecutiveDays) {
    PlayerData& player = start();
    // Each visit counts from the one before it, so the order matters. The next day raises the day
    // by one, and after day 5 it starts again at 1. A second visit on the same day, or one with
    // the clock set back, is not active and keeps the day. A skipped day starts again at 1.
    const struct {
        int daysLater;
        bool active;
        int day;
    } visits[] = {{0, false, 0}, {1, true, 1}, {0, false, 1}, {1, true, 2}, {1, true, 3},  {1, true, 4},
                  {1, true, 5},  {1, true, 1}, {1, true, 2},  {2, true, 1}, {-3, false, 1}};
    for (const auto& visit : visits) {
        Environment::get().advanceClock(visit.daysLater * kDay);
        player.updateDailyBonus();
        EXPECT_EQ(player.isDailyBonusActive(), visit.active) << &visit - visits;
        EXPECT_EQ(player.getCurDailyBonusDay(), visit.day) << &visit - visits;
    }
}

TEST_F(PlayerDataTest, OnlyAHigherScoreReplacesAResult) {
    PlayerData& player = start();
    player.storeLevelResult(1, "", {500, 2}, true, false);
    // An equal score is not higher, so the third star is not taken and the record keeps 2.
    player.storeLevelResult(1, "", {500, 3}, true, false);
    player.storeLevelResult(3, "", {700, 1}, true, false);
    player.storeLevelResult(1, "fair2", {40, 1}, false, false);

    EXPECT_EQ(settings().getString("level1"), R"({"id":1,"score":500,"star":2})");
    EXPECT_EQ(settings().getString("fair2_level1"), R"({"id":1,"score":40,"star":1,"prefix":"fair2"})");
    // Level 3 was stored with 700 while level 2 has no result, and the list holds only the 500 of
    // level 1.
    EXPECT_THAT(player.getAllScores(""), ElementsAre(500));
}

// A blocker opens at the third different helper, and a score of 1 marks it as open. The second
// call for ann therefore adds nothing, and dee comes too late. Hard levels below follow the same
// count, but only for a level that the paywall lists as hard_levels: 9 is listed, 8 is not.
TEST_F(PlayerDataTest, TheThirdHelpOpensABlocker) {
    PlayerData& player = start();
    EXPECT_TRUE(player.useUnlock(5, "ann"));
    EXPECT_THAT(settings().getString("level5"), HasSubstr("ann"));
    EXPECT_FALSE(player.useUnlock(5, "ann"));
    EXPECT_TRUE(player.useUnlock(5, "bob"));
    EXPECT_EQ(player.getLevel(5)->score, 0);
    EXPECT_TRUE(player.useUnlock(5, "cy"));
    EXPECT_EQ(player.getLevel(5)->score, 1);
    EXPECT_FALSE(player.useUnlock(5, "dee"));

    ContentController::getInstance()->deserialize(
        R"({"pw":{"v":{"n":999},"l":[{"id":9,"t":"hard_levels"},{"t":"friends"}]}})");
    EXPECT_FALSE(player.useHardLevel(8, 1));
    for (const int hardLevel : {1, 1, 2}) player.useHardLevel(9, hardLevel);
    EXPECT_EQ(player.getLevel(9)->score, 0);
    EXPECT_TRUE(player.useHardLevel(9, 3));
    EXPECT_EQ(player.getLevel(9)->score, 1);
}

TEST_F(PlayerDataTest, SavesWaitAsPendingOnlyWhenTheyAreMeantForLater) {
    PlayerData& player = start();
    // The start may leave flags of its own, so later checks compare with this value and not with
    // 0.
    const uint16_t pending = player.getPendingSaveFlags();
    Environment::get().advanceClock(10);

    player.SaveProgress(0, false, false);
    EXPECT_EQ(settings().getString("last_save_timestamp"), inSeconds(0));
    player.SaveProgress(SAVE_TUTORIAL, true, false);
    EXPECT_EQ(settings().getString("last_save_timestamp"), inSeconds(10));
    EXPECT_EQ(player.getPendingSaveFlags(), pending);
    player.SaveProgress(SAVE_TUTORIAL, false, false);
    EXPECT_EQ(player.getPendingSaveFlags(), pending | SAVE_TUTORIAL);
}

TEST_F(PlayerDataTest, ABackendSaveIsStoredAndRefreshesTheMainMapFromAnyMap) {
    store("level2", R"({"score":900,"star":3})");
    store("daily_quest", R"({"stale":1})");
    store("ab_test", "stale");
    PlayerData& player = start();
    // The player is on another map, yet the markers with an empty prefix have to change. The save
    // replaces the levels instead of merging them, so the stored level 2 disappears and its marker
    // falls to 0.
    GameController::getInstance()->mapPrefix = "fair1";

    player.updateServerSave(
        R"({"levels":{"level1":{"score":300,"star":1}}, "inventory":{"resources":[{"id":0,"amount":777}]},
                                "daily_quest":{}, "ab_test":{"ab_name":"spring","cohort":"b","is_active":true}, "events_progress":{"events":[]}, "profile":{"game_rated":true}})");

    EXPECT_THAT(settings().getString("palyer_inventory"), HasSubstr(R"("amount":777)"));
    EXPECT_THAT(settings().getString("events_progress"), HasSubstr("evs_hist"));
    EXPECT_THAT(settings().getString("user_profile"), HasSubstr(R"("game_rated":true)"));
    EXPECT_THAT(settings().getString("daily_quest"), testing::Not(HasSubstr("stale")));
    EXPECT_THAT(settings().getString("ab_test"), HasSubstr(R"("cohort":"b")"));
    EXPECT_FALSE(settings().has("level2"));
    EXPECT_EQ(LocationsController::getInstance()->getMarkerByLabelId(1, "")->getScore(), 300);
    EXPECT_EQ(LocationsController::getInstance()->getMarkerByLabelId(2, "")->getScore(), 0);
}

TEST_F(PlayerDataTest, TheSaveThatGoingToTheBackgroundDropsStaysPending) {
    launchToMenu();
    run("tap Button_FBconnect");
    game().until("the login", [] { return cPlayfabUser::CurrentUser()->IsSaveProgressAllowed(); });
    run("wait 10");
    PlayerData& player = *PlayerData::getInstance();
    player.SaveProgress(SAVE_INVENTORY, false, false);

    // The save is still waiting when the game goes away. Its flag must outlive that, and falls
    // only after the later store() has had time to go through.
    run("away 1");
    EXPECT_TRUE(player.getPendingSaveFlags() & SAVE_INVENTORY);
    player.store(true);
    run("wait 10");
    EXPECT_EQ(player.getPendingSaveFlags(), 0);
}

TEST_F(PlayerDataTest, ProgressSurvivesAKill) {
    options.time = 1'900'000'000;
    // The child plays and the parent reads what is left. The fork comes before the game starts, so
    // the parent has no state of its own from that play. SIGKILL cannot be caught and runs no
    // destructors, so only what was already written survives.
    const pid_t child = fork();
    if (child == 0) {
        launchToMenu();
        PlayerData::getInstance()->storeLevelResult(1, "", {1234, 2}, true, true);
        PlayerInventory::addRes(Slot::Coins, -30, false, true);
        PlayerInventory::addRes(Slot::UnlimitedLives, 60, true, true);
        game().step();
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);

    options.time += 600;
    run("until scene MainMenuScene");
    EXPECT_EQ(PlayerData::getInstance()->getLevel(1)->score, 1234);
    EXPECT_EQ(amount(Slot::Coins), 70);
    // 60 minutes are 3600 seconds, and the clock moved on by 600 between the two runs. The
    // tolerance covers the time that launching takes.
    EXPECT_NEAR(timers().GetTimer(TIMER_UNLIMITED_LIVES), 3000, 10);
}

// The parts are compared as numbers, so 2.10 is newer than 2.5.14 although it sorts before it as
// text. Missing parts do not make a version newer, a fourth part is not looked at, and an empty
// version is accepted.
TEST(GameVersion, AcceptsWhatIsNotNewer) {
    for (const char* version : {"2.5.14", "2.5.14.9", "2.5", "2.4.99", ""})
        EXPECT_TRUE(PlayerData::CheckVersionGame(version));
    for (const char* version : {"2.6", "3", "2.5.15", "2.10"}) EXPECT_FALSE(PlayerData::CheckVersionGame(version));
}

}  // namespace

TEST_F(PlayerDataTest, AStoredLevelHoldsItsStarsScoreAndLossesToWhatPlayCanMake) {
    store("level3", R"({"id":3,"score":2147483647,"star":-2147483648,"loose_count":2147483647,)"
                    R"("timer":9223372036854775807})");
    testing::internal::CaptureStderr();
    // The capture spans both start() and getLevel(), so the message is found whichever of them
    // reads the record.
    const LevelSave* record = start().getLevel(3);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("level3: star"));
    EXPECT_EQ(record->star, 0);
    EXPECT_EQ(record->score, 1'000'000'000);
    EXPECT_EQ(record->loose_count, 1'000'000'000);
    EXPECT_EQ(record->timer, int64_t{1} << 40);
}

TEST_F(PlayerDataTest, AStoredProfileAndDailyBonusHoldTheirTimesAndDaysToWhatTheClockCanMake) {
    store("user_profile", R"({"first_comics":true,"first_launch":true,"purchase_step":-2147483648,)"
                          R"("install_time":3.4e38,"first_session_length":-1,"last_save":9223372036854775807})");
    store("daily_bonus", R"({"last_visit_day":-1e300,"day":2147483647})");
    start();
    const UserProfileSave& profile = *UserProfileSave::getInstance();
    EXPECT_EQ(profile.purchase_step, 0);
    EXPECT_EQ(profile.install_time, static_cast<double>(int64_t{1} << 40));
    EXPECT_EQ(profile.first_session_length, 0);
    EXPECT_EQ(profile.last_save, int64_t{1} << 40);
    // A separate record is read here, because the start may already have counted a visit on the
    // stored one. The day is held to 5, the last of the cycle, and the visit day to 0.
    DailyBonusSave bonus;
    bonus.deserialize(R"({"last_visit_day":-1e300,"day":2147483647})");
    EXPECT_EQ(bonus.last_visit_day, 0);
    EXPECT_EQ(bonus.day, 5);
}
