#include "Window/Price.h"
#include "Window/WindowBuyBooster.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "shooter/field/LevelFile.h"
#include "shooter/scene/LevelPrize.h"
#include "tests/support/GameTest.h"

namespace {

// Nobody has to spend money, so the campaign itself pays a fair player's way.
using EconomyTest = GameTest;

constexpr int kLastLevel = 200;

TEST_F(EconomyTest, GiftsPayForEveryBlockerAndForPlayingOnAfterEverySecondLoss) {
    // A fair player loses once for every four wins.
    constexpr int kWinsPerPlayOn = 8;
    launchToMenu();
    const ContentController& offers = *ContentController::getInstance();
    const int playOnPrice = Price::ofOffer(offers.playOnContent.getParam(1, false)->price).amount;

    int coins = GameData::getInstance()->getIntParam("init_money");
    for (int number = 1; number <= kLastLevel; ++number) {
        if (const PaywallParam* blocker = offers.getPaywallParam(number); blocker->id == number) {
            if (number != offers.paywallContent.frid) coins -= Price::ofOffer(blocker->price).amount;
            ASSERT_GE(coins, 0) << "at blocker " << number;
            continue;
        }
        if (number % kWinsPerPlayOn == 0) coins -= playOnPrice;
        ASSERT_GE(coins, 0) << "at level " << number;

        const LevelData level = level_file::load(number, "", 0, {}).value();
        const auto purse = std::ranges::find(level.rewards, "coins", &RewardData::resource);
        EXPECT_EQ(purse != level.rewards.end(), !level.rewards.empty()) << "the gift popup names coins: " << number;
        if (purse != level.rewards.end()) coins += purse->count;
    }
}

TEST_F(EconomyTest, PearlsBuyAPiranhaEveryFewLevels) {
    launchToMenu();
    GameData* config = GameData::getInstance();
    LevelData level;
    level.pearl_score_bonus = static_cast<float>(config->getDoubleParam("pearl_score_bonus", 0));
    level.pearl_star_bonus = static_cast<float>(config->getIntParam("pearl_star_bonus"));
    const int price = config->getIntParam("piranha_price");

    EXPECT_GE(6 * pearlsEarned(level, 25'000, 1), price);
    EXPECT_LT(2 * pearlsEarned(level, 40'000, 3), price);
}

TEST_F(EconomyTest, EveryPackHasAPriceThatFallsPerItemWithItsSizeAndALocationsGiftsBuyOne) {
    launchToMenu();
    constexpr int kGiftsOfALocation = 130;
    const struct {
        bool isBooster;
        std::vector<int> numbers;
    } shops[] = {{true, {1, 2, 3, 5, 6}}, {false, {1, 2, 3}}};
    for (const auto& shop : shops) {
        for (const int number : shop.numbers) {
            SCOPED_TRACE(testing::Message() << (shop.isBooster ? "booster " : "bonus ") << number);
            double lastEach = std::numeric_limits<double>::max();
            for (int pack = 1; pack <= BonusSlot::PACKS; ++pack) {
                const int size = BonusSlot::packSize(pack);
                const int price = BonusSlot::price(number, size, shop.isBooster);
                EXPECT_GT(price, 0) << size;
                EXPECT_LT(static_cast<double>(price) / size, lastEach) << size;
                lastEach = static_cast<double>(price) / size;
            }
            EXPECT_LE(BonusSlot::price(number, BonusSlot::packSize(1), shop.isBooster), kGiftsOfALocation / 4);
        }
    }
    for (const char* name : {"piranha_price", "recommended_booster_price", "rate_game_period", "rate_game_first_id"}) {
        EXPECT_GT(GameData::getInstance()->getIntParam(name), 0) << name;
    }
}

}  // namespace
