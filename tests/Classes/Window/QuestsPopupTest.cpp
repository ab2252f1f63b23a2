/*
 * Starts the game from a stored set of quests and checks how the quest popup shows them and pays
 * out the finished ones. Each test writes its quests as JSON into the saved data, launches, and
 * goes to the map, where a finished quest brings up the popup by itself; otherwise a button opens
 * it. Rewards are credited only after they have flown, so the tests wait for the screen to clear
 * before they count coins.
 */
#include <fstream>
#include <sstream>

#include "Window/WindowQuests.h"
#include "quests/QuestController.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

/// A generated shots quest of that progress and target, rewarding `coins`.
std::string shotsQuest(int id, int count, int target, int coins) {
    // The test of the long reward list searches for the reward's text as it is written here, so a
    // change of the spacing has to be made there too.
    return format(R"({"id": %i, "type": 7, "status": 2, "count": %i, "generated": true, "max_count": %i,
                      "reward": [{"type": "coins", "count": %i}]})",
                  id, count, target, coins);
}

class QuestsPopupTest : public PopupTest {
protected:
    static Json bakedConfig() {
        std::ifstream file(Driver::dataFolder() / "assets/res/config/config.json");
        // Text that cannot be parsed becomes an empty value here, so a wrong data folder shows up
        // only later, in quests that were not marked as complete.
        return Json::parse((std::ostringstream() << file.rdbuf()).str()).value_or(Json());
    }
    /// On the map, with every fixed quest collected, these quests and nothing more to offer once they are taken.
    void start(const std::vector<std::string>& quests) {
        std::string complete, active;
        const Json config = bakedConfig();
        for (const Json& quest : config["quests"].elements()) {
            // Marks each quest of the shipped config as complete, so that none of them joins the
            // ones a test has listed.
            complete += (complete.empty() ? "" : ",") + std::to_string(quest["id"].asInt());
        }
        for (const std::string& quest : quests) active += (active.empty() ? "" : ",") + quest;
        options.store.emplace_back("quests", R"({"complete": [)" + complete + R"(], "active": [)" + active + "]}");
        options.store.emplace_back(
            "user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false,"quests_activated":true})");
        launchToMenu();
        passLevelsBefore(36);
        // Set after the levels are passed, so that the sums in the tests start from exactly 100.
        setAmount(Slot::Coins, 100);
        run("wait 1; tap Button_play; until scene GlobalMapScene; wait 2");
    }
    /// Nothing is generated when the fixed quests are gone.
    void withoutPrototypes() {
        // Has to be called before start(), which launches the game. The fixed quests stay in the
        // config, and start() still marks them as complete.
        Json config = bakedConfig();
        config.set("genereate_quests", Json::array());
        overlay.write("config/config.json", config.dump());
    }
    void open() { run("dismiss; tap Button_showQuestDialog; until popup quest_pop; wait 0.5"); }
};

TEST_F(QuestsPopupTest, SlotsShowTheActiveQuestsAndOnlyAFinishedOneOffersItsChest) {
    withoutPrototypes();
    start({shotsQuest(1, 3, 10, 5), shotsQuest(2, 10, 10, 5)});
    // The finished quest opens the popup by itself at the map's entry.
    run("until popup quest_pop; wait 0.5");
    EXPECT_TRUE(shows("goal_1"));
    EXPECT_TRUE(shows("goal_2"));
    EXPECT_FALSE(Driver::requireNode("panel_quests/goal_3").isVisible());
    EXPECT_FALSE(shows("lbl_coming_soon"));
    EXPECT_EQ(textOf("goal_1/goal_progress_text"), "3/10");
    EXPECT_FALSE(shows("goal_1/profit_complete"));
    EXPECT_FALSE(dynamic_cast<ui::Button&>(Driver::requireNode("goal_1/Button_getQuestReward")).isEnabled());
    EXPECT_TRUE(shows("goal_2/profit_complete"));
    EXPECT_TRUE(shows("goal_1/icon_canon"));
    EXPECT_FALSE(shows("goal_1/icon_stars"));
}

TEST_F(QuestsPopupTest, WithoutQuestsThePopupSaysSo) {
    withoutPrototypes();
    start({});
    // With no finished quest the popup does not come by itself, so it is opened with the button.
    open();
    EXPECT_TRUE(shows("lbl_coming_soon"));
    EXPECT_FALSE(Driver::requireNode("panel_quests").isVisible());
}

TEST_F(QuestsPopupTest, ClosingTakesEveryFinishedRewardOnceAndThenThePopupClosesItself) {
    start({shotsQuest(1, 10, 10, 5), shotsQuest(2, 4, 4, 7), shotsQuest(3, 0, 9, 50)});
    run("until popup quest_pop; wait 0.5");
    // The second press comes while the rewards of the first are still flying, and must not collect
    // them again.
    run("back; wait 0.2; back");
    EXPECT_EQ(amount(Slot::Coins), 100) << "nothing is credited before it has flown";
    run("until clear");
    // The two finished quests give 5 and 7; the 50 of the unfinished one are not paid.
    EXPECT_EQ(amount(Slot::Coins), 112);
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    ASSERT_FALSE(active.empty());
    EXPECT_EQ(active.back()->getId(), 3u);
    EXPECT_FALSE(QuestController::getInstance()->HasFinishedQuests());
    EXPECT_EQ(
        std::ranges::count_if(logged("Coins_get"),
                              [](const std::string& pairs) { return pairs.find("reason,quest") != std::string::npos; }),
        2);
}

TEST_F(QuestsPopupTest, TheTutorialsFindTheSlotsAndCanOpenAChest) {
    start({shotsQuest(1, 0, 10, 5), shotsQuest(2, 4, 4, 7)});
    run("until popup quest_pop; wait 0.5");
    WindowQuests* popup = WindowQuests::getInstance();
    const Vec2 top = popup->getQuestGoalNodeWSPos(0);
    const Vec2 second = popup->getQuestGoalNodeWSPos(1);
    EXPECT_GT(top.y, second.y);
    EXPECT_FLOAT_EQ(top.x, second.x);
    popup->fakeClickChest(QuestController::getInstance()->getIndexFinishedQuest());
    run("wait 0.5");
    // The chest has been taken by the click before, so this one must add nothing: the sum is 100 +
    // 7.
    popup->fakeClickChest(1);
    run("until clear");
    EXPECT_EQ(amount(Slot::Coins), 107);
}

TEST_F(QuestsPopupTest, ALongRewardListIsCutWhereItIsReadAndTheBackKeyIsNeverLost) {
    // A stored quest that a damaged save gave a hundred rewards of a coin each.
    std::string hundred = R"({"type": "coins", "count": 1})";
    for (int i = 1; i < 100; ++i) hundred += R"(,{"type": "coins", "count": 1})";
    std::string damaged = shotsQuest(1, 10, 10, 1);
    // The length of one reward comes from the whole: a hundred of 29 characters and 99 commas make
    // 2999, and the division drops the rest to give 29. So exactly the quest's single reward is
    // replaced.
    damaged.replace(damaged.find(R"({"type": "coins", "count": 1})"), hundred.size() / 100, hundred);
    start({shotsQuest(3, 0, 9, 50), damaged, shotsQuest(2, 4, 4, 7)});
    const auto& active = QuestController::getInstance()->GetActiveQuests();
    const auto found = std::ranges::find_if(active, [](const auto& quest) { return quest->getId() == 1; });
    ASSERT_NE(found, active.end());
    EXPECT_EQ((*found)->getRewards().items.size(), QuestBase::kMostRewards);

    // Asked to close while the first chest's rewards fly, the popup takes the other's and then closes.
    run("until popup quest_pop; wait 0.5; tap goal_2/Button_getQuestReward; wait 0.5; back; until clear");
    // Each reward that was kept is worth one coin, so their number is also their sum; the 7 come
    // from the other finished quest.
    EXPECT_EQ(amount(Slot::Coins), 100 + static_cast<int>(QuestBase::kMostRewards) + 7);
}

}  // namespace
