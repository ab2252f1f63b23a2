/*
 * Puts a live level scene through wins, losses, restarts, timers, comics and the menu, and checks
 * the popups, stored results and inventory that come of it. Some tests dispatch the completion
 * event themselves, others let the scripted driver shoot, tap and wait until the level ends by its
 * own rules. The scene remembers that a result has been handled, so a test that needs another end
 * from the same attempt clears that mark first. Level files written to the overlay go in before
 * the level that reads them is opened.
 */
#include <fstream>
#include <sstream>

#include "Window/WindowController.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/ComicsController.h"
#include "map/LocationsController.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class LevelFlow : public LevelTest {
protected:
    static ShooterScene& scene() { return *ShooterScene::getSceneInstance(); }
    static int amount(InventoryResourceType type) { return PlayerInventory::getInstance()->getResAmount(type); }

    /// Ends the level as the field would, and gives the popups that this queues.
    static std::vector<std::string> endWith(GameProgressInfo result) {
        // Popups left from an earlier end would turn up in the returned list, and a result already
        // marked as handled would keep the new one from counting, so both are cleared before the
        // dispatch.
        WindowController::closeAll();
        scene().clearResultHandled();
        events().dispatch(shooter_event::kGameComplete, result);
        return Driver::popupIds();
    }

    const Rows plain{"R B G Y R B G Y R B G"};
    const Rows boss{"", "", ". . . . R B G", ". . . Y . . Y", ". . . R . 8 . R", ". . . B . . B", ". . . . G Y G"};
    static constexpr auto kTimedBoss = R"({"mode": "boss", "timer": 20, "boss": {"id": 1, "attack": 99}})";
};

TEST_F(LevelFlow, AWinIsRecordedOnceWithTheStarsOfItsScore) {
    open(plain);
    EXPECT_THAT(endWith({.win = true, .score = 5000}), ElementsAre("debrief_win", "level_complete_pop"));
    // Dispatched directly and not through endWith(), so the first result is still marked as
    // handled. The 9000 must then neither replace the stored 5000 nor raise the stars.
    events().dispatch(shooter_event::kGameComplete, GameProgressInfo{.win = true, .score = 9000});

    const LevelResult stored = PlayerData::getInstance()->getLevelResult(1);
    EXPECT_EQ(stored.score, 5000);
    EXPECT_EQ(stored.stars, 2);
}

// The same win is played twice: the first one shows the ordinary popup and earns no pearls, and
// the second earns them.
TEST_F(LevelFlow, PearlsAreEarnedFromTheWinAfterTheOneThatOpensThem) {
    overlay.write("levels/009.json",
                  levelText(plain, R"({"pearl_use_local": true, "pearl_score_bonus": 0.01, "pearl_star_bonus": 2.5})"));
    run("level 9");
    EXPECT_EQ(endWith({.win = true, .score = 9050}).back(), "level_complete_pop");
    EXPECT_EQ(amount(InventoryResourceType::Pearls), 0);

    run("level 9");
    EXPECT_EQ(endWith({.win = true, .score = 9050}).back(), "level_complete_with_pearls_pop");
    // Each part is rounded down by itself: 9050 * 0.01 = 90.5 gives 90, and three stars * 2.5 =
    // 7.5 gives 7. Rounding the sum of 98 would give one pearl more.
    EXPECT_EQ(amount(InventoryResourceType::Pearls), 90 + 7);
}

TEST_F(LevelFlow, AnAttemptThatEndsWhileARestartIsUnderWayLeavesTheNextOneToTheTouch) {
    open(plain);
    // Nothing may wait between these two calls, since the event has to arrive while the restart is
    // still going on. The check is the script that follows: the new attempt must become ready and
    // take a shot.
    scene().gameRestart();
    events().dispatch(shooter_event::kGameCompleteEffect, GameProgressInfo{});
    run("wait 0.1; until ready; shoot 90");
}

// Four losses in a row in one attempt. The first three bring the offer and raise the play-on count
// to 1, 2 and 3; the fourth finds the offers used up and fails the level.
TEST_F(LevelFlow, RunningOutOfShotsOffersMoreThreeTimes) {
    open(plain);
    for (int offer = 1; offer <= 3; ++offer) {
        scene().clearResultHandled();
        events().dispatch(shooter_event::kGameComplete, GameProgressInfo{});
        EXPECT_THAT(Driver::popupIds(), ElementsAre("more_bubbles_pop"));
        EXPECT_EQ(scene().getPlayOnCount(), offer);
    }
    scene().clearResultHandled();
    events().dispatch(shooter_event::kGameComplete, GameProgressInfo{});
    EXPECT_TRUE(WindowController::getWindow("level_fail_pop"));
    // Losses that were answered with an offer count too: three offers and the final failure make
    // 4.
    EXPECT_EQ(PlayerData::getInstance()->getLevel(1)->loose_count, 4);
}

TEST_F(LevelFlow, TheFieldStartsOnceAPopupThatCameUpBehindTheBriefHasClosed) {
    // Both listeners are in place before open(), because the brief is shown during that call. The
    // first puts a second popup behind the brief, and the second closes it once a window has
    // finished showing.
    const Listener interrupter = events().listen(Window::EVENT_SHOW_DONE, [](const Event& event) {
        if (event.get<Window>()->getId() == "brief_clear_top") WindowController::create("level_quite_pop");
    });
    const Listener closer =
        events().listen(Window::EVENT_SHOW_DONE, [] { WindowController::closeById("level_quite_pop"); });
    EXPECT_TRUE(open(plain).isGamePhysicActive());
}

TEST_F(LevelFlow, TheBossTimerLosesTheLevelWithoutAnOffer) {
    open(boss, kTimedBoss);
    restart();
    run("wait 5");
    // The timer starts again at 20 on the restart, so after 5 seconds at most 15 are left. The
    // pattern takes 10 to 14, which leaves room for the time that the start itself uses.
    EXPECT_THAT(run("node timer_lbl")["text"].asString(), testing::MatchesRegex("00:1[0-4]"));
    // The menu is open while the time runs out, so this also shows that the menu does not stop the
    // timer and that the loss takes the menu away.
    run("tap Button_menu; until popup level_fail_pop");
    EXPECT_EQ(scene().getPlayOnCount(), 0);
    EXPECT_FALSE(scene().menuShown);
}

TEST_F(LevelFlow, TheTimerOfAQuitBossLevelLeavesTheNextLevelAlone) {
    overlay.write("levels/002.json", levelText(boss, R"({"mode": "boss", "boss": {"id": 1, "attack": 99}})"));
    open(boss, kTimedBoss);
    // Level 2 has no timer of its own, and 30 seconds outlast the 20 of the level that was left. A
    // timer that lived on would end level 2 or queue a popup there.
    run("level 2; wait 30");
    EXPECT_FALSE(field().isGameComplete());
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
}

TEST_F(LevelFlow, ARestartIntoAnEasierVariantWithoutATimerStopsIt) {
    overlay.write("levels/001_l.json", levelText(boss, R"({"mode": "boss", "easy": true, "boss": {"id": 1}})"));
    open(boss, kTimedBoss);
    // Three losses are what make the restart choose the easier file. That file has no timer, so
    // the 20 seconds of the first variant must not run out during the wait of 30.
    PlayerData::getInstance()->getLevel(1)->loose_count = 3;
    restart();
    run("wait 30");
    EXPECT_TRUE(field().getLevelData().easy);
    EXPECT_FALSE(field().isGameComplete());
}

TEST_F(LevelFlow, AnIntroComicPlaysOnceAndTheLevelGoesOnWithoutIt) {
    open(plain, R"({"intro_comics": 2})");
    EXPECT_TRUE(PlayerData::getBoolParam("level_comics_2", false));

    // Stops the field again, so that returnTouch() has to choose between the comic and the start
    // of play. The comic is already marked as seen, so play must start at once.
    field().activateGameLogic(false);
    scene().returnTouch();
    EXPECT_FALSE(ComicsController::getInstance()->isPlaying());
    EXPECT_TRUE(field().isGamePhysicActive());
}

TEST_F(LevelFlow, TheBackKeyEndsAnIntroComicAndTheLevelStarts) {
    open(plain, R"({"intro_comics": 2})");
    // open() has already marked the comic as seen. Clearing the mark makes returnTouch() play it
    // again, this time with the test in control of the back key.
    PlayerData::storeBoolParam("level_comics_2", false);
    field().activateGameLogic(false);
    scene().returnTouch();
    ASSERT_TRUE(ComicsController::getInstance()->isPlaying());
    run("back; until ready");
    EXPECT_FALSE(ComicsController::getInstance()->isPlaying());
    // The key press that ends the comic must not also reach the level, where it would ask about
    // quitting.
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
}

TEST_F(LevelFlow, ARestartNeedsALife) {
    open(plain);
    run("shoot 90");
    PlayerInventory::addRes(InventoryResourceType::Lives, -5, false, false);
    scene().gameRestart();
    run("until popup fill_lives_pop");
    // The single shot leaves 19 of 20. A restart that had gone ahead without a life would have put
    // the count back to 20.
    EXPECT_EQ(field().getShotsLeft(), 19);
}

TEST_F(LevelFlow, TheRewardOfALevelIsGivenForTheFirstWinOnly) {
    open(plain, R"({"reward_popup": {"id": "reward_bullet", "bonus_1": 2, "coins": 30}})");
    const int coins = amount(InventoryResourceType::Coins);
    EXPECT_FALSE(scene().showLevelReward());

    // Credited with the win, before the result shows; its popup only shows it.
    field().completeGame();
    field().checkWin();
    run("until popup level_complete_pop");
    EXPECT_EQ(amount(InventoryResourceType::BonusFireball), 2);
    EXPECT_EQ(amount(InventoryResourceType::Coins), coins + 30);
    EXPECT_TRUE(scene().showLevelReward());
    EXPECT_EQ(amount(InventoryResourceType::Coins), coins + 30);

    // The second win of the same level must leave the coins as they were, and showLevelReward()
    // must report that there is nothing to show.
    run("level 1");
    field().completeGame();
    field().checkWin();
    run("until popup level_complete_pop");
    EXPECT_FALSE(scene().showLevelReward());
    EXPECT_EQ(amount(InventoryResourceType::Coins), coins + 30);
}

TEST_F(LevelFlow, TheMenuHoldsTheCannonAndLeadsOut) {
    open(plain);
    // The tap at 60 900 lands on the field while the menu is open. It must not fire, so all 20
    // shots are still there.
    run("tap Button_menu; wait 0.5; tap 60 900; wait 0.5");
    EXPECT_EQ(field().getShotsLeft(), 20);
    // The back key has two uses here: with the quit popup open it closes it, and with nothing open
    // it brings it up.
    run("tap Button_menu; wait 0.5; tap Button_quite; until popup level_quite_pop; back; until clear");
    run("back; until popup level_quite_pop");
}

TEST_F(LevelFlow, OnlyAHardLevelOfTheMainMapCountsTowardsItsGate) {
    // A fair whose first level were hard, as none of ours is.
    const auto fairLocation = "locations/fair1_location0001.json";
    std::ifstream file(Driver::dataFolder() / "assets/res" / fairLocation);
    std::string location = (std::ostringstream() << file.rdbuf()).str();
    const std::string first = R"("label_id":1,"prefix":"fair1")";
    // Catches both a changed file and one that could not be read, whose text would be empty.
    // Without a match the replacement below would throw.
    ASSERT_NE(location.find(first), std::string::npos);
    location.replace(location.find(first), first.size(), first + R"(,"hard_mode":true)");
    overlay.write(fairLocation, location);
    launchToMenu();

    LocationsController* locations = LocationsController::getInstance();
    const auto& markers = locations->getMarkers("");
    const LevelMarker* gate = *std::ranges::find_if(markers, [](const LevelMarker* marker) {
        const PaywallParam* paywall = ContentController::getInstance()->getPaywallParam(marker->getLevel());
        return marker->isBlocker() && paywall && paywall->getPaywallType() == PaywallType::HardLevels;
    });
    const LevelMarker* hard = *std::ranges::find_if(markers, &LevelMarker::isHard);
    // Stores a win for every level before the gate, so that the map has been played up to it.
    // These stored wins do not count towards the gate, as the first check below shows.
    for (int level = 1; level < gate->getLevel(); ++level) {
        PlayerData::getInstance()->storeLevelResult(level, "", {.score = 100, .stars = 1}, true, false);
    }
    locations->updateByPrefix("");
    // A function and not a value, because the list is read again after each of the two wins.
    const auto counted = [&] { return PlayerData::getInstance()->getLevel(gate->getLevel())->complete_hard_levels; };

    run("level 1 fair1");
    // If the changed file had not been taken up, the level would not be hard, and the empty list
    // below would prove nothing.
    ASSERT_TRUE(locations->getMarkerByLabelId(1, "fair1")->isHard());
    endWith({.win = true, .score = 5000});
    run("until popup level_complete_pop; wait 1");
    EXPECT_THAT(counted(), IsEmpty());

    run(format("level %i", hard->getLevel()));
    endWith({.win = true, .score = 5000});
    run("until popup level_complete_pop; wait 1");
    EXPECT_THAT(counted(), ElementsAre(std::to_string(hard->getLevel())));
}

}  // namespace
