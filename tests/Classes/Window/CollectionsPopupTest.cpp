/*
 * Checks that a finished collection page pays its reward once and to the right page, whatever
 * happens while the reward or a progress animation is playing. The tests seed saved pages, launch,
 * walk to the map and work the popup by taps, with short waits to act in mid-flight and long ones
 * to let it finish. In between they redraw the popup, page, close it or replace the save under it.
 * Results are read from CollectionController and, for coins, against the balance that start()
 * recorded.
 */
#include "Window/DialogCollections.h"
#include "data/GameData.h"
#include "quests/CollectionController.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

// Both puzzles stand at their target (5 of 5, 6 of 6) and rewards_taken is absent, so the page is
// finished but not yet paid.
constexpr auto kFull = R"({"puzzles": [{"id": 1, "count": 5, "target": 5}, {"id": 2, "count": 6, "target": 6}]})";

class CollectionsPopupTest : public PopupTest {
protected:
    /// On the map, with the first page finished and, when asked, the second too; the third holds a star.
    void start(bool twoFinished = false) {
        options.store.emplace_back("collection_1", kFull);
        if (twoFinished) {
            options.store.emplace_back("collection_2", R"({"puzzles": [{"id": 1, "count": 7, "target": 7},
                {"id": 2, "count": 7, "target": 7}, {"id": 3, "count": 8, "target": 8}]})");
        }
        options.store.emplace_back("collection_3", R"({"puzzles": [{"id": 1, "count": 1, "target": 8}]})");
        launchToMenu();
        // This has to follow the launch, since opened() reads GameData, and precede the map, so
        // that collections already count there.
        passLevelsBefore(opened());
        run("wait 1; tap Button_play; until scene GlobalMapScene; wait 3; dismiss; wait 1");
        // Read last, after the map's own popups are dismissed, so that later differences come from
        // collection rewards alone.
        coins = amount(Slot::Coins);
    }
    /// The first level from which collections count.
    static int opened() { return GameData::getInstance()->getIntParam("collections_available_after") + 1; }
    // Indexes start at 0 while the saved keys start at 1: collection(0) is "collection_1".
    static Collection& collection(int index) { return *CollectionController::getInstance()->getCollection(index); }

    int coins = 0;
};

TEST_F(CollectionsPopupTest, ARedrawInMidFlightNeitherFreesThePopupNorPaysAnotherPage) {
    start();
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 2");
    DialogCollections* popup = DialogCollections::getInstance();
    ASSERT_EQ(popup->getDisplayedIndex(), 0);
    // Half a second is too short for the reward to finish, so what follows happens while the popup
    // is busy.
    run("tap Button_getCollectionsReward; wait 0.5");
    // What a change of the social session does.
    popup->update();
    EXPECT_TRUE(popup->isBusy());
    // A busy popup must ignore paging; otherwise the reward in flight could end on another page
    // than the one it belongs to.
    run("tap Button_nextCollection; wait 0.2; tap Button_nextCollection; wait 0.5");
    EXPECT_EQ(popup->getDisplayedIndex(), 0);
    run("tap Button_getCollectionsReward; wait 4");

    EXPECT_FALSE(popup->isBusy());
    // The first page is worth 100 coins; the second tap on the reward button, made in mid-flight,
    // must not add another 100.
    EXPECT_EQ(amount(Slot::Coins), coins + 100);
    EXPECT_TRUE(collection(0).rewardsTaken);
    EXPECT_FALSE(collection(1).rewardsTaken);
    EXPECT_FALSE(shows("Button_getCollectionsReward"));
}

TEST_F(CollectionsPopupTest, ClosingOnAFinishedPageTakesItsRewardFirst) {
    start(true);
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 2");
    run("tap Button_closePopUpCollections; wait 1");
    EXPECT_EQ(popups(), Ids{"collections_pop"});  // the reward is on its way
    run("wait 10; until clear");
    // Closing took the page shown, and the popup now opens on the page being filled.
    EXPECT_EQ(amount(Slot::Coins), coins + 100);
    EXPECT_TRUE(collection(0).rewardsTaken);
    EXPECT_FALSE(collection(1).rewardsTaken);
    EXPECT_EQ(DialogCollections::getInstance()->getDisplayedIndex(), 2);

    // The popup opens on index 2, so one step back shows index 1, the second finished page.
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 2; tap Button_previousCollection; wait 1");
    run("back; wait 12; until clear");
    // 100 from the first page and 150 from the second, which also gives the bomb checked below.
    EXPECT_EQ(amount(Slot::Coins), coins + 250);
    EXPECT_EQ(amount(Slot::BoosterBomb), 1);
    EXPECT_TRUE(collection(1).rewardsTaken);
}

TEST_F(CollectionsPopupTest, ABackendSaveInMidFlightPaysNoPageButTheOneWhoseChestOpened) {
    start();
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 2");
    run("tap Button_getCollectionsReward; wait 0.5");
    // Another device has paid the first page and finished the second; the popup now shows the second.
    CollectionController::getInstance()->updateServerSave(R"({
        "collection_1": {"rewards_taken": true, "puzzles": [{"id": 1, "count": 5, "target": 5},
                                                            {"id": 2, "count": 6, "target": 6}]},
        "collection_2": {"puzzles": [{"id": 1, "count": 7, "target": 7}, {"id": 2, "count": 7, "target": 7},
                                     {"id": 3, "count": 8, "target": 8}]}})");
    // The page has changed under a reward that was started for index 0, which is the situation
    // this test needs.
    ASSERT_EQ(DialogCollections::getInstance()->getDisplayedIndex(), 1);
    run("wait 4");

    EXPECT_FALSE(DialogCollections::getInstance()->isBusy());
    EXPECT_EQ(amount(Slot::Coins), coins) << "the first page was paid on the other device";
    EXPECT_FALSE(collection(1).rewardsTaken);
    // The second page stays unpaid and can still be claimed by its own button.
    EXPECT_TRUE(shows("Button_getCollectionsReward"));
}

TEST_F(CollectionsPopupTest, APopupClosedWhileItsProgressPlaysShowsThatProgressNextTime) {
    // The puzzle is one short at 4 of 5, so start(), whose first page is already finished, would
    // not do here.
    options.store.emplace_back("collection_1", R"({"puzzles": [{"id": 1, "count": 4, "target": 5}]})");
    launchToMenu();
    passLevelsBefore(opened());
    run("wait 1; tap Button_play; until scene GlobalMapScene; wait 3; dismiss; wait 1");
    CollectionController::getInstance()->UpdateCollections(1);
    ASSERT_TRUE(CollectionController::getInstance()->HasNewFinishedPuzzles());

    // Closed from outside, as a change of scene or of save does, before the piece came off.
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 0.1");
    ASSERT_TRUE(DialogCollections::getInstance()->isBusy());
    run("dismiss; wait 1");
    // Closing early must leave the puzzle new and unopened, because that state is what makes the
    // next opening play the progress again.
    EXPECT_TRUE(collection(0).puzzles[0].isNew);
    EXPECT_FALSE(collection(0).puzzles[0].opened);

    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 8");
    EXPECT_FALSE(DialogCollections::getInstance()->isBusy());
    EXPECT_TRUE(collection(0).puzzles[0].opened);
    EXPECT_FALSE(CollectionController::getInstance()->HasNewFinishedPuzzles());
    EXPECT_TRUE(shows("Panel_goal_total/puzzle_slot_1_complete"));
}

TEST_F(CollectionsPopupTest, PagingStopsAtBothEnds) {
    start();
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 2");
    DialogCollections* popup = DialogCollections::getInstance();
    run("tap Button_previousCollection; wait 0.2");
    EXPECT_EQ(popup->getDisplayedIndex(), 0);
    // Fourteen taps from index 0 can reach index 14, so they pass the end of anything up to
    // fourteen pages, and the surplus taps must change nothing.
    for (int i = 0; i < 14; ++i) run("tap Button_nextCollection; wait 0.1");
    EXPECT_EQ(popup->getDisplayedIndex(), CollectionController::getInstance()->getCollectionsCount() - 1);
    EXPECT_FALSE(shows("Panel_main/collection_preview_4"));
    EXPECT_EQ(textOf("label_starsCount"), "0/14");
}

}  // namespace

// A finished page's coins fly to the top bar's counter, which the popup's ribbon must leave in sight on a 3:4 screen.
TEST_F(CollectionsPopupTest, ItsRibbonLeavesTheCoinCounterInSight) {
    start();
    run("tap Button_showCollectionsDialog; until popup collections_pop; wait 2");
    const Rect popup = drawnBox(Driver::requireNode("collections_pop/Panel_main"));
    const Rect counter = drawnBox(Driver::requireNode("Button_addGold"));
    // The y axis points up: the popup's top edge has to stay below the counter's bottom edge.
    EXPECT_LT(popup.maxY(), counter.minY());
}
