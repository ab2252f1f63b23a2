/*
 * Checks the player's amounts, timers, prices and stored record, and the words and icons that
 * resources go by. The fixture writes a config, starts the game and hands out the inventory
 * singleton, which the static helpers also reach, so start() has to come before them. Time passes
 * only where a test advances the environment's clock, which makes the seconds left on a timer
 * exact.
 */
#include "game/PlayerInventory.h"

#include "app/GameController.h"
#include "data/GameTimersData.h"
#include "game/ResourceNode.h"
#include "game/base/Item.h"
#include "tests/support/GameTest.h"

using namespace engine;
using Slot = InventoryResourceType;

namespace {

class Inventory : public GameTest {
protected:
    // The config is written before game(), so that the game starts with it. The default gives 20
    // coins, from which the coin sums in the tests below begin.
    PlayerInventory& start(std::string_view config = R"({"init_money": 20})") {
        overlay.write("config/config.json", config);
        game();
        return *PlayerInventory::getInstance();
    }

    static int amount(Slot type) { return PlayerInventory::getInstance()->getResAmount(type); }
    static void add(Slot type, int delta) { PlayerInventory::addRes(type, delta, false, false); }
    static int64_t secondsLeft(GameTimerType timer) { return GameTimersData::getInstance()->GetTimer(timer); }
};

TEST_F(Inventory, AmountsStayWithinTheirBounds) {
    start();
    // 20 plus the largest int would overflow, so the amount stops at that maximum; likewise a
    // subtraction stops at 0.
    add(Slot::Coins, std::numeric_limits<int>::max());
    EXPECT_EQ(amount(Slot::Coins), std::numeric_limits<int>::max());
    add(Slot::Pearls, -5);
    EXPECT_EQ(amount(Slot::Pearls), 0);
}

TEST_F(Inventory, TheLifeTimerRunsWhileLivesAreMissing) {
    PlayerInventory& inventory = start();
    EXPECT_TRUE(inventory.useLife());
    Environment::get().advanceClock(100);
    // Takes the other four of five lives, so the next call has none to take and returns false.
    for (int left = 4; left > 0; --left) EXPECT_TRUE(inventory.useLife());
    EXPECT_FALSE(inventory.useLife());
    // The first lost life started a timer of 1800 seconds, and 100 have passed. The later losses
    // did not restart it.
    EXPECT_EQ(secondsLeft(TIMER_LIFE), 1700);

    // Nine lives are cut to the full five. That stops the timer and takes no coins.
    GameResource{GameResourceType::Lives, 9}.Apply(false);
    EXPECT_EQ(amount(Slot::Lives), 5);
    EXPECT_EQ(amount(Slot::Coins), 20);
    EXPECT_EQ(secondsLeft(TIMER_LIFE), 0);
}

TEST_F(Inventory, UnlimitedLivesAddUpAndMakeLosingFree) {
    PlayerInventory& inventory = start();
    inventory.useLife();
    Item item;
    ASSERT_TRUE(item.load("unlimited_lives", 30));
    item.apply("gift", false);
    Environment::get().advanceClock(1200);
    item.apply("gift", false);

    // The first 30 minutes give 1800 seconds, of which 600 are left after 1200; the second gift
    // adds 1800 to make 2400. The gift is kept as time, so its slot stays at 0.
    EXPECT_EQ(secondsLeft(TIMER_UNLIMITED_LIVES), 2400);
    EXPECT_EQ(amount(Slot::UnlimitedLives), 0);
    // Losing succeeds without taking a life, and the life lost before the gift is back as well.
    EXPECT_TRUE(inventory.useLife());
    EXPECT_EQ(amount(Slot::Lives), 5);
}

TEST_F(Inventory, RefillsCostCoinsOrChangeNothing) {
    PlayerInventory& inventory = start();
    // The fill costs 15 of the 20 coins.
    EXPECT_TRUE(inventory.fillPearls());
    EXPECT_EQ(amount(Slot::Pearls), 50);
    EXPECT_EQ(amount(Slot::Coins), 5);
    // A full meter still costs the lowest price, one coin, for no pearls.
    EXPECT_TRUE(inventory.fillPearls());
    EXPECT_EQ(amount(Slot::Pearls), 50);
    EXPECT_EQ(amount(Slot::Coins), 4);

    inventory.useLife();
    // Four coins are too few, and the refusal must leave the lives as they were. With 6 more the
    // 10 coins pay for the missing life exactly.
    EXPECT_FALSE(inventory.fillLives());
    EXPECT_EQ(amount(Slot::Lives), 4);
    add(Slot::Coins, 6);
    EXPECT_TRUE(inventory.fillLives());
    EXPECT_EQ(amount(Slot::Lives), 5);
    EXPECT_EQ(amount(Slot::Coins), 0);
}

TEST_F(Inventory, PearlsAreDearerInSmallAmountsAndAFreePiranhaCountsAsFifty) {
    start(R"({"piranha_price": 0, "pearls_price_point_1": 50, "pearls_price_markup_percent_1": 100,
              "pearls_price_point_2": 100, "pearls_price_markup_percent_2": 20})");
    // One pearl costs 0.6 coins when ten are bought, 0.36 at fifty and 0.3 at a hundred, and even
    // no pearls cost one coin.
    for (const auto& [pearls, coins] : {std::pair{0, 1}, {10, 6}, {50, 18}, {100, 30}}) {
        EXPECT_EQ(PlayerInventory::getPearlsPrice(pearls), coins) << pearls;
    }
}

TEST_F(Inventory, AStoredRecordSkipsUnknownSlots) {
    // The entry with id 14 and the one without an id are passed over, and the entry after them is
    // still read. Coins are not in the record and keep their 20.
    start().deserialize(R"({"resources":[{"id":14,"amount":1},{"amount":2},{"id":6,"amount":3,"available":true}]})");
    EXPECT_EQ(amount(Slot::Coins), 20);
    EXPECT_EQ(amount(Slot::BoosterBomb), 3);
}

TEST_F(Inventory, LevelsOfEventMapsHaveTheirOwnAnalyticsNames) {
    start();
    EXPECT_EQ(PlayerInventory::GetLevelNameForAnalytics(7), "7");
    GameController::getInstance()->mapPrefix = "fair2";
    // With the prefix set, the 2 of the map and the 7 of the level both go into the name, so it
    // cannot be taken for level 7 of the main map.
    EXPECT_EQ(PlayerInventory::GetLevelNameForAnalytics(7), "1002007");
    EXPECT_EQ(PlayerInventory::getActualLevel(), "-1");
}

TEST_F(Inventory, EveryResourceButLivesHasAnIcon) {
    launchToMenu();  // with the texts of the counts in
    for (int id = 0; id <= static_cast<int>(GameResourceType::Moves); ++id) {
        const auto type = static_cast<GameResourceType>(id);
        if (type >= GameResourceType::Lives && type <= GameResourceType::RecommendedBooster) continue;
        // The id doubles as the count, so the first type is created with a count of 0, whose label
        // must be hidden.
        EXPECT_EQ(ResourceNode::create(type, id)->findNode("count")->isVisible(), id != 0);
    }
    // Unlimited lives are counted in minutes and read as the time they last.
    using enum GameResourceType;
    EXPECT_EQ(ResourceNode::countText(UnlimitedLives, 3600), "60h");
    EXPECT_EQ(ResourceNode::countText(UnlimitedLives, 90), "1h 30m");
    EXPECT_EQ(ResourceNode::countText(UnlimitedLives, 45), "45m");
    EXPECT_EQ(ResourceNode::countText(Coins, 3600), "3600");
}

TEST(ResourceWords, ItemsAndRewardsKnowDifferentWords) {
    using enum GameResourceType;
    const struct {
        const char* word;
        GameResourceType asReward;
        GameResourceType asItem;
        Slot slot;
    } cases[] = {
        {"booster_piranha", BoosterPiranha, BoosterPiranha, Slot::BoosterPiranha},
        {"ticket_fair3", Nothing, FairTicket, Slot::FairTicket},
        {"win_guaranteed", WinGuaranteed, Moves, Slot::None},
        {"get_recommended_booster", Nothing, Moves, Slot::None},
        {"Coins", Nothing, Moves, Slot::None},
    };
    // A word that is not known gives Nothing as a reward but Moves as an item, and Moves has no
    // inventory slot. Capitals matter: "Coins" is not known to either.
    for (const auto& c : cases) {
        Item item;
        item.load(Json::object({{"t", c.word}}));
        EXPECT_EQ(GameResource::GetResourceType(c.word), c.asReward) << c.word;
        EXPECT_EQ(item.getGameResourceType(), c.asItem) << c.word;
        EXPECT_EQ(item.getResourceType(), c.slot) << c.word;
    }
}

}  // namespace
