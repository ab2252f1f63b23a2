/*
 * Plays short levels through a scripted driver and checks the popups around them: the brief and
 * the intro, the win with its reward, giving up and replaying, the offers of more shots, and the
 * refill of lives. A test describes a small field and its goal, starts the level either through
 * the menus or directly, then sends taps, waits and shots as text commands. It judges the outcome
 * by the popups on the screen, the player's amounts and the logged events. The commands of one
 * string run in order, and many waits are placed to fall just before or after a change, so their
 * lengths are part of what is tested.
 */
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "engine/audio/AudioEngine.h"
#include "game/ResourceNode.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class LevelPopupsTest : public PopupTest {
protected:
    /// Up to the moment the brief is put on the screen.
    void enter(std::string_view members) {
        // Written before the launch, so that the level entered through the menus below is this
        // one.
        overlay.write("levels/001.json", levelText({". . . . . R R"}, members));
        launchToMenu();
        run("wait 1; tap Button_play; until scene GlobalMapScene; tap label_1; until popup level_pop; tap "
            "Button_playLevel");
        // Returns as soon as the window exists, while it is still appearing, which is the state
        // the tests of the brief start from.
        game().until("the brief", [] { return WindowController::getWindow("brief_clear_top"); });
    }

    /// A short level that cannot be won.
    void openHopeless() { open({"R . . . . 16"}, R"({"stackSize": 6, "condition": 12})"); }

    // Relies on a level that these shots cannot win; a win would end the level and the offer
    // waited for would not come. It can be used again after more shots were bought.
    void runOutOfShots() {
        run("until ready");
        while (field().getShotsLeft() > 0) run("shoot 120");
        run("until popup more_bubbles_pop");
    }

    // Replaces all offers by this one and puts it under both keys, so that the same offer is found
    // in either list.
    static void setOffers(std::string_view offer) {
        const Json list = Json::array({Json::parse(offer).value()});
        PlayOnContent& content = ContentController::getInstance()->playOnContent;
        content.clear();
        content.update(Json::object({{"f", list}, {"p", list}}));
    }

    // The helper passes the levels below its argument, so the one added makes the paywall's own
    // level count as passed too.
    static void allowVideos() { passLevelsBefore(GameData::getInstance()->activateRewardAdsPaywallId + 1); }
};

TEST_F(LevelPopupsTest, ABriefIgnoresEverythingUntilItHasAppeared) {
    enter(R"({"condition": 11})");
    // A tap, the back key and a call to close everything all come half a second in. The brief must
    // survive the three and be gone only after the later tap.
    run("wait 0.5; tap 384 512; back");
    WindowController::closeAll();
    run("wait 1.2");
    EXPECT_EQ(popups(), Ids{"brief_clear_top"});
    run("tap 384 512; wait 0.4");
    EXPECT_EQ(popups(), Ids{});
}

TEST_F(LevelPopupsTest, TheFieldWaitsForTheIntroWhoseSkipIsRecorded) {
    enter(R"({"condition": 11, "info_popup": "info_frozen"})");
    // The two waits close in on the change: at 3.6 seconds the brief is still alone, and 0.2
    // seconds later the intro has taken its place.
    run("wait 3.6");
    EXPECT_EQ(popups(), Ids{"brief_clear_top"});
    run("wait 0.2");
    EXPECT_EQ(popups(), Ids{"popup_level_intro"});
    run("wait 3; tap skip_check_box");
    // Ticking the skip box alone does not start the field; it becomes ready once the intro is
    // closed.
    EXPECT_FALSE(field().isGamePhysicActive());

    run("tap Button_closePopUp; until ready");
    const LevelSave* record = PlayerData::getInstance()->getLevel(1);
    EXPECT_TRUE(record->info_popup);
    EXPECT_EQ(record->loading, "info_frozen");
    EXPECT_THAT(logged("Tutorial"), ElementsAre("complete,skip,level,1,name,info_frozen,step,1"));
}

TEST_F(LevelPopupsTest, UnknownIntroAndRewardNamesAreSkipped) {
    enter(R"({"condition": 11, "info_popup": "info_nothing",
              "reward_popup": {"id": "reward_nothing", "coins": 7}})");
    run("until ready; autoplay; tap Button_gameOK; until scene GlobalMapScene");
    // The 100 coins at the start plus the 7 of the reward: the unknown popup is left out, but what
    // it would have given is still credited.
    EXPECT_EQ(amount(Slot::Coins), 107);
}

TEST_F(LevelPopupsTest, AWinShowsItsStarsOneByOneAndThenItsReward) {
    // The third star's 900000 points are out of reach for this small field, so the count of stars
    // has to stop at two.
    open({". . . . . R R"}, R"({"condition": 11, "star2": 20, "star3": 900000,
                                "reward_popup": {"id": "reward_aim", "booster_6": 2, "coins": 20}})");
    shootAt({5, 1}, COLOR_RED);
    run("until popup debrief_win");
    EXPECT_FALSE(WindowController::getWindow("level_complete_pop")->isShown());

    // The waits add up over the calls: the stars are counted 0.3, 0.6 and 2.6 seconds after the
    // popup has come up.
    const auto starsAfter = [this](float seconds) {
        game().wait(seconds);
        int stars = 0;
        for (int i = 1; i <= 3; ++i) stars += shows(format("level_complete_pop/star_%i/star", i));
        return stars;
    };
    run("until popup level_complete_pop");
    EXPECT_EQ(starsAfter(0.3f), 0);
    EXPECT_EQ(starsAfter(0.3f), 1);
    EXPECT_EQ(starsAfter(2), 2);
    const auto* score = WindowController::getWindow("level_complete_pop")->require<ui::Text>("score_card/label_score");
    EXPECT_EQ(score->getString(), std::to_string(field().getScore()));
    EXPECT_THAT(logged("WinLevel"), ElementsAre(HasSubstr("remained_balls,20,")));

    // The gift says what it gives, and flies it off before it closes.
    run("tap Button_gameOK; until popup popup_level_reward");
    const struct {
        const char* item;
        const char* count;
    } gifts[] = {{"reward_0", "2"}, {"reward_1", "20"}};
    for (const auto& gift : gifts) {
        EXPECT_TRUE(shows(format("reward_aim/rewards/%s", gift.item)));
        EXPECT_EQ(run(format("node reward_aim/rewards/%s/count", gift.item))["text"].asString(), gift.count);
    }
    run("tap Button_closePopUp");
    EXPECT_THAT(audio().activeFiles(), testing::Contains(AudioData::getInstance()->getSndPath("Award")));
    run("wait 0.5");
    EXPECT_FALSE(shows("reward_aim/rewards/reward_0"));
    EXPECT_TRUE(WindowController::getWindow("popup_level_reward")->isShown());
    // The level's bar counts neither coins nor boosters, so they are taken where they stand and fly nowhere.
    std::vector<std::pair<const ResourceNode*, Vec2>> taken;
    // A reward that was taken off hangs under another parent than "rewards"; that tells the two in
    // flight from those still in the list.
    WindowController::getWindow("popup_level_reward")->walk([&](Node& node) {
        const auto* item = dynamic_cast<const ResourceNode*>(&node);
        if (item && item->getParent()->getName() != "rewards") taken.emplace_back(item, item->getPosition());
    });
    EXPECT_EQ(taken.size(), 2u);
    game().wait(0.7f);
    for (const auto& [item, start] : taken) EXPECT_LT(item->getPosition().distance(start), 1);
    run("until scene GlobalMapScene");
    EXPECT_EQ(amount(Slot::BoosterAim), 2);
}

TEST_F(LevelPopupsTest, BelowTheFirstStarThePearlsShownAreThoseCredited) {
    // Even the first star is set far above what the field can give, so the level is won without
    // one.
    open({". . . . . R R"}, R"({"condition": 11, "star1": 700000, "star2": 800000, "star3": 900000})");
    PlayerInventory::getInstance()->getResource(Slot::Pearls)->available = true;
    run("autoplay");
    EXPECT_EQ(textOf("label_pearls"), std::to_string(amount(Slot::Pearls)));
}

class GiveUpTest : public LevelPopupsTest {
protected:
    // The timer of 12 seconds is well below the 25 seconds that the tests wait, so it has surely
    // run out by then.
    void openTimedBoss() {
        open({". . . . R B", ". . . G 8 Y", ". . . . B R"},
             R"({"mode": "boss", "condition": 1, "timer": 12, "boss": {"id": 1}})");
    }
};

TEST_F(GiveUpTest, ATimerThatRunsOutUnderTheQuitPopupCostsNoSecondLife) {
    openTimedBoss();
    run("back; wait 25");
    ASSERT_THAT(popups(), testing::Contains("level_fail_pop"));
    run("tap Button_exitGame; until scene GlobalMapScene; wait 5");
    EXPECT_EQ(popups(), Ids{});
    // One life of five is gone. Leaving through the failure popup, and the five seconds after it,
    // must not take another.
    EXPECT_EQ(amount(Slot::Lives), 4);
}

TEST_F(GiveUpTest, NorDoesOneThatRunsOutUnderTheReplayPopupOrAfterIt) {
    openTimedBoss();
    int lives = 5;
    // The timer runs out once before the replay is tapped and once after it, while the level's own
    // popup is already open.
    for (const std::string pause : {"wait 25; tap level_replay_pop/Button_replay; wait 2",
                                    "wait 1; tap level_replay_pop/Button_replay; wait 25"}) {
        run("popup level_replay_pop; " + pause);
        EXPECT_EQ(popups(), Ids{"level_pop"});
        // Starts the level again and fires a shot, so that the next round replays a level that is
        // being played.
        run("tap Button_playLevel; until clear; wait 0.5; shoot 30");
        // Each round costs exactly one life: 4 are left after the first and 3 after the second.
        EXPECT_EQ(amount(Slot::Lives), --lives);
    }
}

TEST_F(GiveUpTest, ALevelThatIsWonUnderTheQuestionIsNotGivenUp) {
    open({". . . . . R R"}, R"({"condition": 11})");
    load(COLOR_RED);
    // The winning ball is on its way when the back key asks whether to quit, so the win comes
    // while the question is open. The tap on exit must then lead to the win, with no life lost.
    release({5, 1});
    run("back; wait 10; tap Button_exitGame; until popup level_complete_pop");
    EXPECT_EQ(amount(Slot::Lives), 5);
}

using PlayOnTest = LevelPopupsTest;

TEST_F(PlayOnTest, AVideoCountsOnlyWhenItIsWatchedToTheEnd) {
    openHopeless();
    allowVideos();
    // The video ends only when the test says so, which lets the popup be left while the video
    // still runs.
    game().getJava().videosFinishAtOnce = false;
    runOutOfShots();
    run("tap Button_earn; wait 1; back; until popup level_fail_pop");
    JavaDouble::finishVideo();
    run("wait 1");
    EXPECT_EQ(field().getShotsLeft(), 0) << "too late";

    run("tap Button_gameRestart; until popup level_pop; tap Button_playLevel; wait 1");
    runOutOfShots();
    EXPECT_EQ(textOf("Button_buyBubbles/lbl_coin"), "9");
    run("tap Button_earn");
    JavaDouble::finishVideo();
    run("until clear");
    // The three shots come from the video that was finished while the offer was still open.
    EXPECT_EQ(field().getShotsLeft(), 3);

    runOutOfShots();
    // The video is offered once in an attempt; after the second run of shots the button is gone.
    EXPECT_FALSE(shows("Button_earn"));
    // Only the first attempt failed. The second one is still open, so it has cost nothing yet.
    EXPECT_EQ(amount(Slot::Lives), 4);
}

TEST_F(PlayOnTest, AnOfferGivesItsShotsAndBoostersOrOpensTheBank) {
    openHopeless();
    // The price is one coin more than the 100 the player has, so the first tap leads to the bank
    // and takes nothing.
    setOffers(R"({"p": [{"t": "coins", "c": 101}],
                  "r": [{"t": "moves", "c": 4}, {"t": "booster_bomb", "c": 2}, {"t": "booster_thirdball", "c": 1}]})");
    runOutOfShots();
    EXPECT_TRUE(shows("resNode_1"));
    run("tap Button_buyBubbles; until popup bank_pop; back; wait 1");
    EXPECT_EQ(PlayerInventory::getInstance()->purchaseSource, "Extra_Moves");
    EXPECT_EQ(amount(Slot::Coins), 100);

    setAmount(Slot::Coins, 101);
    run("tap Button_buyBubbles; until clear; until ready");
    EXPECT_EQ(amount(Slot::Coins), 0);
    EXPECT_EQ(field().getShotsLeft(), 6);
    EXPECT_EQ(field().getPlaceCount(), 3);
    // The offer holds three boosters of two kinds, yet two uses are logged.
    EXPECT_EQ(logged("Booster_Use").size(), 2u);
    EXPECT_THAT(logged("PlayOn"), ElementsAre("count,1,easy,false,level,1,price,101,purchaseType,add_moves"));
}

TEST_F(PlayOnTest, AnOfferWithoutAPriceIsFreeAndOneWithoutShotsIsNotMade) {
    openHopeless();
    // There is no price in this offer, so the tap gives the shot without touching the coins.
    setOffers(R"({"r": [{"t": "moves", "c": 1}]})");
    runOutOfShots();
    run("tap Button_buyBubbles; until clear");
    // Exchanged while the level runs; the next time the shots run out, the new offer is read. It
    // has a price but gives nothing, so neither button is shown.
    setOffers(R"({"p": [{"t": "coins", "c": 5}]})");
    runOutOfShots();
    EXPECT_FALSE(shows("Button_buyBubbles"));
    EXPECT_FALSE(shows("Button_winGuarantee"));
    run("back; until popup level_fail_pop");
    EXPECT_EQ(amount(Slot::Coins), 100);
}

TEST_F(PlayOnTest, TheGuaranteeWinsTheLevel) {
    openHopeless();
    runOutOfShots();
    run("tap Button_winGuarantee; until popup level_complete_pop");
    // The guarantee takes 90 of the 100 coins, and as the level counts as won, no life is lost.
    EXPECT_EQ(amount(Slot::Coins), 10);
    EXPECT_EQ(amount(Slot::Lives), 5);
    EXPECT_THAT(logged("WinLevel"), ElementsAre(HasSubstr("use_win_guaranteed,true")));
}

TEST_F(PlayOnTest, TheThirdFailureRecommendsABoosterOnce) {
    openHopeless();
    // Turns the offer down, fails and starts the level again, at the price of one life. It waits
    // for the failure popup, so it also proves that nothing else came in between.
    const auto failAndRetry = [this] {
        runOutOfShots();
        run("back; until popup level_fail_pop");
        WindowController::updateWindows();
        run("tap Button_gameRestart; until popup level_pop; tap Button_playLevel; wait 1");
    };
    failAndRetry();
    failAndRetry();
    runOutOfShots();
    run("back; until popup recommended_booster_pop; tap Button_buyRecommendedBooster; until clear; wait 1; until "
        "ready");
    // Two failures cost two of the five lives. The third was averted by the booster, which is paid
    // for in coins.
    EXPECT_EQ(amount(Slot::Lives), 3);
    EXPECT_EQ(amount(Slot::Coins), 100 - GameData::getInstance()->getIntParam("recommended_booster_price"));
    EXPECT_GE(field().getShotsLeft(), 6);

    // The next failure goes straight to the failure popup, so the recommendation is not made
    // again.
    failAndRetry();
    EXPECT_EQ(amount(Slot::Lives), 2);
}

TEST_F(LevelPopupsTest, LivesComeForAVideoAndAreNotSoldToAFullHeart) {
    launchToMenu();
    allowVideos();
    setAmount(Slot::Lives, 4);
    run("popup fill_lives_pop; until popup fill_lives_pop; tap Button_earn; until clear");
    EXPECT_EQ(amount(Slot::Lives), 5);
    // Lives are full after the video, so this tap on buy closes the popup without taking coins.
    run("popup fill_lives_pop; until popup fill_lives_pop; tap Button_buyLives; until clear");
    EXPECT_EQ(amount(Slot::Coins), 100);
}

}  // namespace
