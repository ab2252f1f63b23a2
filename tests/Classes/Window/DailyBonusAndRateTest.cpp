/*
 * Covers three prompts: the daily bonus, the request to rate the game and the terms of service.
 * Bonus tests either call WindowDailyBonus::credit() directly or seed the last visit so that a
 * bonus is due after launch. Rating tests start the game on an altered copy of its configuration,
 * move the player's progress with dueAt() and then answer the popup. The terms test ticks and
 * unticks the boxes and reads the opened addresses from the Java side. Saved data and
 * configuration are put in place before launchToMenu(), as the game starts from them.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "Window/WindowController.h"
#include "Window/WindowDailyBonus.h"
#include "Window/WindowRateGame.h"
#include "data/GameData.h"
#include "data/UserProfileSave.h"
#include "game/ResourceNode.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

using DailyBonusTest = PopupTest;

TEST_F(DailyBonusTest, ADayOfLivesGivesThemForFreeUpToTheirBound) {
    launchToMenu();
    const struct {
        int livesBefore;
        unsigned gift;
        int livesAfter;
    } cases[] = {{1, 3, 4}, {2, 10, 5}, {0, 1, 1}};
    // Lives stop at 5, so 2 + 10 gives 5 while 1 + 3 gives the full 4. Coins start at 0 and must
    // stay there, which shows that the surplus is not turned into coins either.
    for (const auto& c : cases) {
        setAmount(Slot::Lives, c.livesBefore);
        setAmount(Slot::Coins, 0);
        WindowDailyBonus::credit({GameResourceType::Lives, c.gift});
        EXPECT_EQ(amount(Slot::Lives), c.livesAfter) << c.livesBefore << " + " << c.gift;
        EXPECT_EQ(amount(Slot::Coins), 0);
    }
}

// The calendar may give lives; the day shows them by their heart, and taking them asserts nothing.
TEST_F(DailyBonusTest, ADayOfLivesShowsAHeartAndIsTaken) {
    // The player was here yesterday.
    const auto yesterday = static_cast<long long>(options.time) / 86400 - 1;
    // Days are whole multiples of 86400 seconds: a clock of 200000 falls on day 2, so the last
    // visit is stored as day 1.
    options.store.emplace_back("daily_bonus", format(R"({"last_visit_day": %lld, "day": 1})", yesterday));
    launchToMenu();
    const int today = PlayerData::getInstance()->getCurDailyBonusDay();
    ASSERT_TRUE(PlayerData::getInstance()->isDailyBonusActive());
    // The gift is replaced before the popup is created, under the day the player data reports, so
    // that the popup shows this one.
    GameData::getInstance()->dailyBonus[today] = {GameResourceType::Lives, 2};
    setAmount(Slot::Lives, 1);
    WindowController::create("daily_bonus_pop", true);
    run("until popup daily_bonus_pop; wait 1");
    const auto* icon = dynamic_cast<const Sprite*>(&Driver::requireNode(format("res_node_%i/icon", today)));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getSpriteFrame(), SpriteFrameCache::instance().get("ui/heart.png"));
    run("tap Button_getDailyBonusReward; until clear");
    EXPECT_EQ(amount(Slot::Lives), 3);
}

// The map's entry brings back a bonus that is closed untaken, so the way from the map into a level takes it.
TEST_F(DailyBonusTest, TheWayIntoALevelTakesADueBonusThatTheMapKeepsBringingBack) {
    const auto yesterday = static_cast<long long>(options.time) / 86400 - 1;
    options.store.emplace_back("daily_bonus", format(R"({"last_visit_day": %lld, "day": 1})", yesterday));
    launchToMenu();
    run("wait 1; tap Button_play; until scene GlobalMapScene; until popup daily_bonus_pop");
    // The level command has to get past the bonus popup that is open on the map, and must do so by
    // taking the bonus.
    run("level 1");
    EXPECT_FALSE(PlayerData::getInstance()->isDailyBonusActive());
}

TEST_F(DailyBonusTest, OnlyWhatTheInventoryHoldsIsCredited) {
    launchToMenu();
    setAmount(Slot::Coins, 0);
    // Unlimited lives are not held by the inventory, so this gift must leave no trace, while the
    // two after it are credited in full.
    WindowDailyBonus::credit({GameResourceType::UnlimitedLives, 30});
    WindowDailyBonus::credit({GameResourceType::BoosterAim, 2});
    WindowDailyBonus::credit({GameResourceType::Coins, 7});
    EXPECT_EQ(amount(Slot::UnlimitedLives), 0);
    EXPECT_EQ(amount(Slot::BoosterAim), 2);
    EXPECT_EQ(amount(Slot::Coins), 7);
    EXPECT_THAT(logged("Booster_get").back(), testing::HasSubstr("daily_bonus"));
}

TEST_F(DailyBonusTest, EveryConfiguredDayHasAGiftWithAnIcon) {
    launchToMenu();
    for (int day = 1; day <= 5; ++day) {
        const GameResource gift = WindowDailyBonus::getReward(day);
        EXPECT_GT(gift.count, 0u) << day;
        EXPECT_FALSE(ResourceNode::getLayerName(gift.type).empty()) << day;
    }
}

class RateGameTest : public PopupTest {
protected:
    /// The game's configuration, asking at level 10 and then every `period` levels.
    void start(int period = 20) {
        std::ifstream file(Driver::dataFolder() / "assets/res/config/config.json");
        std::string config = (std::ostringstream() << file.rdbuf()).str();
        // The first entry spells out std::pair because the list's element type is deduced from it;
        // the second is then converted to match.
        for (const auto& [key, value] : {std::pair{"rate_game_first_id", 10}, {"rate_game_period", period}}) {
            const std::regex member(format(R"("%s":\d+)", key));
            // regex_replace returns the text unchanged when nothing matches, so without this check
            // a renamed key would leave the test running on the configured values.
            ASSERT_TRUE(std::regex_search(config, member)) << key;
            config = std::regex_replace(config, member, format(R"("%s":%i)", key, value));
        }
        overlay.write("config/config.json", config);
        launchToMenu();
    }
    // Asking also moves the player: progress is set to just before the level and stays there for
    // whatever the test does next.
    static bool dueAt(int level) {
        passLevelsBefore(level);
        return WindowRateGame::checkRateGameNeeded();
    }
    void prompt() {
        WindowController::create("rate_game_pop", true);
        run("until popup rate_game_pop");
    }
};

TEST_F(RateGameTest, AsksAtTheFirstLevelAndThenAtEveryMultipleOfThePeriodOncePerLevel) {
    start();
    const struct {
        int level;
        // After the first prompt at 10, multiples of the period 20 count, not steps from 10: 20,
        // 40 and 60 are due, but 30, which is 10 + 20, is not.
        bool due;
    } cases[] = {{9, false}, {10, true}, {11, false}, {20, true}, {30, false}, {40, true}, {60, true}};
    for (const auto& c : cases) EXPECT_EQ(dueAt(c.level), c.due) << c.level;

    prompt();
    run("tap Button_closePopUp; until clear");
    // The loop left the player at 60, where the prompt was just shown, so the same level must not
    // ask again even though it was closed without rating.
    EXPECT_FALSE(WindowRateGame::checkRateGameNeeded()) << "asked at 60 already";
    EXPECT_THAT(logged("RateUs_Choice"), testing::Contains(testing::HasSubstr("Close")));
}

TEST_F(RateGameTest, RatingOpensTheStorePageAndEndsThePrompts) {
    start();
    ASSERT_TRUE(dueAt(20));
    prompt();
    EXPECT_FALSE(shows("Button_rateGame/ico_coins"));
    run("tap Button_rateGame; until clear");
    EXPECT_EQ(game().getJava().callsOf("showMarketRatePage").size(), 1u);
    EXPECT_TRUE(UserProfileSave::getInstance()->game_rated);
    EXPECT_THAT(logged("RateUs_Choice"),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("Rate"), testing::HasSubstr("20"))));
    // 40 is a multiple of 20 and would be due for a player who had not rated.
    EXPECT_FALSE(dueAt(40));
}

TEST_F(RateGameTest, APeriodOfNoneAsksAtTheFirstLevelOnly) {
    // With a period of 0 the first level still asks, but 20, due under the usual period, no longer
    // does.
    start(0);
    EXPECT_TRUE(dueAt(10));
    EXPECT_FALSE(dueAt(20));
}

using TermsTest = PopupTest;

TEST_F(TermsTest, AcceptWaitsForBothTicksAndEachPageOpensInTheDevicesLanguage) {
    launchToMenu();
    WindowController::create("terms_pop", true);
    run("until popup terms_pop");
    // The button is looked up afresh at each call, and the cast to a reference throws if the node
    // is not a button, where a pointer would be null.
    const auto acceptable = [] { return dynamic_cast<ui::Button&>(Driver::requireNode("Button_accept")).isEnabled(); };
    run("tap Button_terms_checkbox");
    EXPECT_FALSE(acceptable());
    run("tap Button_privacy_checkbox");
    EXPECT_TRUE(acceptable());
    run("tap Button_privacy_checkbox");
    EXPECT_FALSE(acceptable());

    const auto& opened = game().getJava().openedUrls;
    run("tap Button_terms");
    // Calling back() on an empty list is undefined, so the test stops here if no page was opened.
    ASSERT_FALSE(opened.empty());
    EXPECT_TRUE(opened.back().ends_with("/zrq/en/terms.php")) << opened.back();
    // The address uses "kr" for the language code "ko", so the code cannot be put into the path as
    // it is.
    Environment::get().setLanguageCode("ko");
    run("tap Button_privacy");
    EXPECT_TRUE(opened.back().ends_with("/zrq/kr/privacy.php")) << opened.back();

    // The privacy box was unticked above and has to be ticked again before the accept button
    // works.
    run("tap Button_privacy_checkbox; tap Button_accept; until clear");
    EXPECT_TRUE(UserProfileSave::getInstance()->tos_accepted);
}

}  // namespace
