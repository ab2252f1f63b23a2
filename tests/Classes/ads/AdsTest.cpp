/*
 * Checks when advertisements may appear and what a watched video pays, with the Java side replaced
 * by a double that records calls and reports videos as finished. The fixture wins levels to reach
 * a gate, asks the manager to show a video and gives the completion time to arrive. Rewards are
 * read from the inventory or the running level, so a video counts as paid only when something was
 * really added.
 */
#include "Window/WindowController.h"
#include "ads/ChartboostAdsPartner.h"
#include "ads/IAdsManager.h"
#include "data/GameData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "map/LocationsController.h"
#include "shooter/boosters/Boosters.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/Classes/social/OnlineTest.h"

using namespace engine;

namespace {

class AdsTest : public OnlineTest {
protected:
    // Needs a started game, as the manager is reached through the game's data.
    static IAdsManager& ads() { return *GameData::getInstance()->getAdsManager(); }

    // Wins every level below the given one, then refreshes the map's markers so that they agree
    // with the new progress.
    static void reach(int level) {
        winLevels(level - 1);
        LocationsController::getInstance()->updateByPrefix("");
    }

    void watch(AdsRewardType type, bool limited = false) {
        ads().showRewardedAD(type, limited);
        // The completion may arrive after the call returns; a second is left for its reward to be
        // handed out.
        game().wait(1);
    }
};

TEST(AdLocations, NameTheBandOfTheLevelOnTheMainMapOnly) {
    const auto location = ChartboostAdsPartner::gelLocNameByNotify;
    // Level 42 falls into the band 31-55, while 71 has a name of its own. Level 80 and the fair
    // failure get the bare name.
    EXPECT_EQ(location(AdsNotifyType::LevelFailed, 42), "level_failed_31-55_level_zrq");
    EXPECT_EQ(location(AdsNotifyType::EnterGame, 71), "enter_game_71_level_zrq");
    EXPECT_EQ(location(AdsNotifyType::LevelFailed, 80), "level_failed");
    EXPECT_EQ(location(AdsNotifyType::FairLevelFailed, 42), "fair_level_failed");
}

TEST_F(AdsTest, InterstitialsStartAtLevelTenAndEndWithAPurchase) {
    start();
    const auto shownSoFar = [&] {
        ads().notify(AdsNotifyType::LevelComplete);
        // A running total, so after the purchase an unchanged 1 means that nothing more was shown.
        return java().callsOf("ShowAds").size();
    };
    reach(9);
    EXPECT_EQ(shownSoFar(), 0u);
    reach(10);
    EXPECT_EQ(shownSoFar(), 1u);
    UserProfileSave::getInstance()->setPayingUser(true);
    EXPECT_EQ(shownSoFar(), 1u);
}

TEST_F(AdsTest, VideosOpenBehindTheirLevelAndFiveOfThemAreLimited) {
    start();
    // The gate itself is still too early: videos open one level behind it.
    const int gate = GameData::getInstance()->activateRewardAdsPaywallId;
    reach(gate);
    EXPECT_FALSE(ads().isCanShowRewardedAD(AdsRewardType::Coins, true));
    reach(gate + 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ads().isCanShowRewardedAD(AdsRewardType::Coins, true));
        watch(AdsRewardType::Coins, true);
    }
    // The five coin videos have used up a limit that other limited rewards share. A request
    // outside the limit is still allowed.
    EXPECT_FALSE(ads().isCanShowRewardedAD(AdsRewardType::Lives, true));
    EXPECT_TRUE(ads().isCanShowRewardedAD(AdsRewardType::Balls, false));
}

TEST_F(AdsTest, AVideoPaysOnceAndOnlyWhenItWasShown) {
    start();
    const int before = amount();
    const auto gainedByACompletion = [&] {
        // Reports a finished video whether or not one was shown. The gain is measured from the
        // start of the test, not from the last call.
        JavaDouble::finishVideo();
        game().wait(1);
        return amount() - before;
    };
    EXPECT_EQ(gainedByACompletion(), 0);

    java().adsReady = false;
    watch(AdsRewardType::Coins);
    // The failed show is reported as one problem, and a completion that comes later pays nothing.
    EXPECT_EQ(takeProblems().size(), 1u);
    EXPECT_EQ(gainedByACompletion(), 0);

    java().adsReady = true;
    java().videosFinishAtOnce = false;
    watch(AdsRewardType::Coins);
    EXPECT_EQ(amount(), before);
    EXPECT_EQ(gainedByACompletion(), 1);
    // The second completion of the same video adds nothing, so the total gain stays at 1.
    EXPECT_EQ(gainedByACompletion(), 1);
}

TEST_F(AdsTest, ExtraShotsNeedAFieldAndChargeNoBoosterAgain) {
    start();
    watch(AdsRewardType::Balls);
    run("popup more_bubbles_pop; until popup more_bubbles_pop");
    ASSERT_EQ(ShooterScene::getShooterGame(), nullptr);
    watch(AdsRewardType::Balls);
    EXPECT_TRUE(WindowController::getWindow("more_bubbles_pop")) << "nothing was taken";
    run("dismiss");

    run("level 16");
    PlayerInventory::addRes(InventoryResourceType::BoosterTornado, 5, false, false);
    // Read after the gift and before the booster is put into the level, so any charge, then or
    // with the extra shots, would show in the last check.
    const int owned = amount(InventoryResourceType::BoosterTornado);
    ShooterScene::getSceneInstance()->setBoosters({BOOSTER_TORNADO});
    const int shots = ShooterScene::getShooterGame()->getShotsLeft();
    run("popup more_bubbles_pop; until popup more_bubbles_pop");
    watch(AdsRewardType::Balls);
    game().wait(5);
    EXPECT_EQ(ShooterScene::getShooterGame()->getShotsLeft(), shots + 3);
    EXPECT_EQ(amount(InventoryResourceType::BoosterTornado), owned);
}

}  // namespace
