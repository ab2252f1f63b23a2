/*
 * Plays the start popup of a level and the popup of a map blocker in the running game and checks
 * labels, stock and flags after each script of taps. The first fixture goes from the main menu to
 * the map and queues level_pop with a level's marker; the paywall fixture builds on it, sets the
 * offers, passes the levels before the first blocker and taps that blocker's label. Results, level
 * files and offers are put in place before the map opens. What the player owns is changed behind
 * an open popup, which then has to follow.
 */
#include "Window/WindowStartLevel.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "game/PlayerInventory.h"
#include "map/MapEvents.h"
#include "social/SocialManager.h"
#include "tests/Classes/Window/PopupTest.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

class StartPopupTest : public PopupTest {
protected:
    // Needs the main menu on the screen, as it taps that scene's play button. Being apart from
    // launchToMenu(), it leaves room to store results or write a level file before the map opens.
    void launchToMap() { run("wait 1; tap Button_play; until scene GlobalMapScene"); }

    void offer(int level) {
        // Queued, not shown at once, so a popup already open would hold it back. The wait below is
        // what lets callers read its nodes straight away.
        WindowController::create("level_pop", false, marker(level));
        run("until popup level_pop");
    }

    /// The start popup of a level at which every booster is known; the pointer at the last one to come is put away.
    void offerLateLevel() {
        overlay.write(format("levels/%03i.json", kLateLevel), levelText({"R R B B"}));
        launchToMenu();
        launchToMap();
        offer(kLateLevel);
        TutorialController::getInstance()->reset();
    }

    // Valid only while the start popup is open and has a slot of this number, since both pointers
    // are used unchecked.
    static bool isArmed(int number) { return WindowStartLevel::getInstance()->findBoosterSlot(number)->isArmed(); }

    static constexpr int kLateLevel = 199;
};

TEST_F(StartPopupTest, ShowsTheLevelItWasOpenedForFromTheFirstMoment) {
    launchToMenu();
    // Level 1 gets 4321 points and two stars, so its round finds star_2 lit and star_3 dark. Level
    // 2 has no result and must show 0, not what the round before it left.
    PlayerData::getInstance()->storeLevelResult(1, "", {4321, 2}, true, false);
    launchToMap();
    const struct {
        int level;
        const char* title;
        const char* score;
        bool secondStar;
    } cases[] = {{1, "Level 1", "4321", true}, {2, "Level 2", "0", false}};
    for (const auto& c : cases) {
        offer(c.level);
        EXPECT_EQ(textOf("level_pop/title/label"), c.title);
        EXPECT_EQ(textOf("socialAva1/label_score"), c.score);
        EXPECT_EQ(shows("level_pop/star_2/star"), c.secondStar);
        EXPECT_FALSE(shows("level_pop/star_3/star"));
        EXPECT_FALSE(shows("booster1/Button_booster"));
        // The popup has to be gone before the next round: create() hands back an open popup of the
        // same id with its old data, and the wait in offer() would be content with it.
        run("back; until clear");
    }
}

TEST_F(StartPopupTest, ABossLevelShowsItsOwnBossAsItsGoal) {
    launchToMenu();
    launchToMap();
    const struct {
        int level;
        // The emblem's number does not follow from the level's: 20, 30 and 40 lead to 01, 03 and
        // 11.
        const char* emblem;
    } cases[] = {{20, "popups/goal_boss_01.png"}, {30, "popups/goal_boss_03.png"}, {40, "popups/goal_boss_11.png"}};
    for (const auto& c : cases) {
        offer(c.level);
        const auto* goal = WindowStartLevel::getInstance()->findNode<Sprite>("mainPanel/mode_2");
        EXPECT_TRUE(goal->isVisible());
        EXPECT_EQ(goal->getSpriteFrame(), SpriteFrameCache::instance().get(c.emblem)) << c.level;
        run("back; until clear");
    }
}

TEST_F(StartPopupTest, PointsOnceAtTheBoosterThatComesWithTheLevel) {
    launchToMenu();
    // Read from the game's data, so the test keeps standing at the right level when that parameter
    // changes.
    const int level = GameData::getInstance()->getIntParam("booster1_available_from");
    overlay.write(format("levels/%03i.json", level), levelText({"R R B B"}));
    launchToMap();
    offer(level);
    const Json pointer = run("node tap_area");
    const Json booster = run("node booster1/Button_booster");
    EXPECT_NEAR(pointer["x"].asFloat(), booster["x"].asFloat(), 1);
    EXPECT_NEAR(pointer["y"].asFloat(), booster["y"].asFloat(), 1);
    // The hole lies around the booster, not across the list's heading above it.
    const Rect hole = drawnBox(Driver::requireNode("step_focus/highlight"));
    EXPECT_TRUE(hole.contains(drawnBox(Driver::requireNode("booster1/Button_booster")).center()));
    // The y axis points up, so the hole's top edge must stay below the heading's bottom edge.
    EXPECT_LT(hole.maxY(), drawnBox(Driver::requireNode("lbl_boosters")).minY());
    // Its tap is the booster's, which has none in stock yet.
    run("tap tap_area; until popup buy_booster_pop; back; wait 1");
    EXPECT_FALSE(TutorialController::getInstance()->isActive());
    // Known from now on, so that its pointer does not come again.
    EXPECT_TRUE(PlayerInventory::getInstance()->getResource(InventoryResourceType::BoosterBalls)->available);
}

TEST_F(StartPopupTest, OnlyAPopupShownAboveItBlocksIt) {
    offerLateLevel();
    // Shown at once and therefore above the start popup. Neither the play click nor closeById()
    // may get through while it is there; the second of waiting gives a wrongly begun close or
    // start the time to show.
    WindowController::create("networkError", true);
    WindowStartLevel::getInstance()->fakeClickOnPlayLevelBtn();
    WindowController::closeById("level_pop");
    run("wait 1");
    EXPECT_EQ(popups(), (Ids{"level_pop", "networkError"}));
    EXPECT_FALSE(WindowStartLevel::isLevelStarted());
    run("back; wait 1");

    // Queued this time, so it waits behind the start popup and blocks nothing. The close button
    // works and the notice then has its turn; in the second round the play button leads into the
    // level although a notice is waiting.
    WindowController::create("networkError");
    run("tap Button_closePopUp; until popup networkError; back; until clear");
    offer(kLateLevel);
    WindowController::create("networkError");
    run("tap Button_playLevel; until scene GameScene");
}

TEST_F(StartPopupTest, ArmedBoostersGoIntoTheLevel) {
    offerLateLevel();
    const Vec2 third = Driver::requireNode("booster2/Button_booster").getWorldPosition();
    game().drag(third, third - Vec2(60, 0));
    run("tap booster5/Button_booster; until popup buy_booster_pop");
    // Stands in for a purchase while the shop popup is open. Closing that popup leaves the slot
    // armed without another tap.
    setAmount(Slot::BoosterThirdBall, 2);
    run("back; wait 1");
    EXPECT_TRUE(isArmed(5)) << "bought just now";

    // Stock that arrives arms the slot by itself, so the single tap that follows disarms it.
    setAmount(Slot::BoosterAim, 1);
    run("tap booster6/Button_booster");
    EXPECT_FALSE(isArmed(6));

    run("tap Button_playLevel; until scene GameScene; until ready");
    // The armed booster gives the field its third place and costs one: 2 - 1 = 1. The disarmed one
    // is not charged and stays at 1.
    EXPECT_EQ(field().getPlaceCount(), 3);
    EXPECT_EQ(amount(Slot::BoosterThirdBall), 1);
    EXPECT_EQ(amount(Slot::BoosterAim), 1);
}

TEST_F(StartPopupTest, DraggingTheListArmsNothing) {
    offerLateLevel();
    setAmount(Slot::BoosterAim, 1);
    const Vec2 from = Driver::requireNode("booster6/Button_booster").getWorldPosition();
    const auto& slider = dynamic_cast<ui::Slider&>(Driver::requireNode("scroll_bar/slider"));
    const float percentBefore = slider.getPercent();
    // The slot is armed by its new stock, and a drag taken for a tap would disarm it. Both a short
    // pull of 7 and a longer one of 20 must count as drags.
    for (const float distance : {7.0f, 20.0f}) {
        game().drag(from, from - Vec2(distance, 0));
        EXPECT_TRUE(isArmed(6)) << distance;
    }
    EXPECT_GT(slider.getPercent(), percentBefore);
    // A real tap still toggles the slot, which shows that the checks above did not pass on a dead
    // button.
    run("tap booster6/Button_booster");
    EXPECT_FALSE(isArmed(6));
}

TEST_F(StartPopupTest, APiranhaIsBoughtForPearls) {
    offerLateLevel();
    const int price = GameData::getInstance()->getIntParam("piranha_price");
    // One pearl short leads to the pearl shop and buys nothing. With exactly the price the same
    // tap buys at once and leaves 0 pearls and one piranha.
    setAmount(Slot::Pearls, price - 1);
    run("tap Button_booster4; until popup fill_pearls_pop; back; wait 1");
    setAmount(Slot::Pearls, price);
    run("tap Button_booster4");
    EXPECT_EQ(amount(Slot::Pearls), 0);
    EXPECT_EQ(amount(Slot::BoosterPiranha), 1);
    run("tap Button_playLevel; until scene GameScene; until ready");
    EXPECT_TRUE(field().isPiranhaEnabled());
}

TEST_F(StartPopupTest, TheBoardRanksFriendsOnceConnected) {
    launchToMenu();
    PlayerData::getInstance()->storeLevelResult(1, "", {500, 1}, true, false);
    launchToMap();
    offer(1);
    EXPECT_TRUE(shows("level_pop/ico_coins"));
    run("tap level_pop/Button_FBconnect; until popup fb_connect_ok; back; wait 30");

    SocialManager* social = SocialManager::getInstance();
    social->fillAppFriends(R"([{"id": "7", "first_name": "Bo"}])");
    // Written straight into the friend's data, so updateWindows() has to follow before the rows
    // are ranked anew. 900 beats the player's 500, which moves the player to the second row, and
    // with two players the third stays hidden.
    social->getFriendDataByID("7")->scores = {900};
    WindowController::updateWindows();
    EXPECT_EQ(textOf("socialAva1/label_name"), "Bo");
    EXPECT_EQ(textOf("socialAva2/label_score"), "500");
    EXPECT_FALSE(shows("socialAva3"));
    EXPECT_FALSE(shows("level_pop/Button_FBconnect"));
}

class PaywallTest : public StartPopupTest {
protected:
    // Without advertisements, whose no-ads offer would cover the blocker at the map's entry.
    PaywallTest() {
        // Put into the store by the constructor, so that it is there before a test launches the
        // game.
        options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
    }

    /// Stands before the first blocker, with these offers, and opens its popup.
    void reachBlocker(std::string_view offers) {
        launchToMenu();
        blocker = *std::ranges::find_if(LocationsController::getInstance()->getMarkers(""), &LevelMarker::isBlocker);
        PaywallContent& content = ContentController::getInstance()->paywallContent;
        // The value of pt is the countdown in seconds: 3600 reads as 59 whole minutes a moment
        // later and has run out after an hour away.
        content.update(Json::object({{"pt", 3600}, {"l", Json::parse(offers).value()}}));
        passLevelsBefore(blocker->getLevel());
        launchToMap();
        run(format("wait 2; tap label_%i; until popup paywall_pop", blocker->getLevel()));
    }

    // One unlock for 30 coins; bought from the 100 a test starts with, it leaves 70.
    static constexpr auto kThirtyCoins = R"([{"t": "friends", "p": [{"t": "coins", "c": 30}]}])";
    // Set by reachBlocker() and null before it. Tests ask it whether the way is open,
    // independently of what the popup shows.
    LevelMarker* blocker = nullptr;
};

TEST_F(PaywallTest, CountsDownAndClosesWhenTheBlockerOpens) {
    reachBlocker(kThirtyCoins);
    EXPECT_EQ(textOf("number_minutes/counter"), "59");
    // 90061 seconds are 86400 + 3600 + 60 + 1, so days, hours and minutes must each read 01.
    events().dispatch(EVENT_PAYWALL_COUNTDOWN, 90'061);
    for (const std::string unit : {"days", "hours", "minutes"}) EXPECT_EQ(textOf("number_" + unit + "/counter"), "01");

    // The countdown runs out while the game is away. The blocker opens for nothing, so all 100
    // coins remain.
    run("away 3600; until clear");
    EXPECT_TRUE(blocker->isPassed());
    EXPECT_EQ(amount(Slot::Coins), 100);
}

TEST_F(PaywallTest, NeverChargesForABlockerThatIsOpen) {
    reachBlocker(kThirtyCoins);
    // Three different helpers open the blocker behind the popup's back. The tap on the pointer,
    // which would otherwise buy the unlock, then only closes the popup.
    for (const char* helper : {"1", "2", "3"}) PlayerData::getInstance()->useUnlock(blocker->getLevel(), helper);
    WindowController::updateWindows();
    EXPECT_TRUE(shows("friend_ico_3/done"));
    run("tap tap_area; until clear");
    EXPECT_EQ(amount(Slot::Coins), 100);
}

TEST_F(PaywallTest, PointsOnceAtTheUnlockWhoseTapBuys) {
    reachBlocker(kThirtyCoins);
    EXPECT_TRUE(shows("step_focus"));
    const Json pointer = run("node tap_area");
    const Json button = run("node Button_buyUnlock");
    EXPECT_NEAR(pointer["x"].asFloat(), button["x"].asFloat(), 1);
    EXPECT_NEAR(pointer["y"].asFloat(), button["y"].asFloat(), 1);
    // Set as soon as the pointer has appeared, before its tap, so that it does not come a second
    // time.
    EXPECT_TRUE(TutorialManager::getInstance()->getTutorFlagTmp(TutorialManager::TUTOR_PAYWALL));

    run("tap tap_area; until clear");
    EXPECT_TRUE(blocker->isPassed());
    EXPECT_EQ(amount(Slot::Coins), 70);
    EXPECT_FALSE(TutorialController::getInstance()->isActive());
}

TEST_F(PaywallTest, AChapterPlaysBeforeTheMapMovesOn) {
    reachBlocker(R"([{"t": "none", "cs": 2, "p": [{"t": "coins", "c": 30}]}])");
    // The first blocker points at its unlock, and the pointer's tap is the button's.
    run("tap tap_area; until node Button_skipComics; wait 1");
    // The coins are taken at the tap, but the blocker opens only after the chapter has been
    // skipped.
    EXPECT_EQ(amount(Slot::Coins), 70);
    EXPECT_FALSE(blocker->isPassed());
    run("tap Button_skipComics; wait 3");
    EXPECT_TRUE(blocker->isPassed());
}

TEST_F(PaywallTest, WithoutAnOfferTheWayIsFree) {
    reachBlocker("[]");
    EXPECT_FALSE(shows("Button_buyUnlock"));
    // Nothing points at an unlock that is not there, and the pointer waits for the next blocker.
    EXPECT_FALSE(TutorialController::getInstance()->isActive());
    EXPECT_FALSE(TutorialManager::getInstance()->getTutorFlagTmp(TutorialManager::TUTOR_PAYWALL));
    // An empty list of offers puts a free button in the place of the buying one, and its tap opens
    // the blocker without touching the coins.
    run("tap Button_buyUnlockFree; until clear");
    EXPECT_TRUE(blocker->isPassed());
    EXPECT_EQ(amount(Slot::Coins), 100);
}

}  // namespace
