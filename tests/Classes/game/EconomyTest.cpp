#include "Window/Price.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "shooter/field/LevelFile.h"
#include "shooter/scene/LevelPrize.h"
#include "tests/support/GameTest.h"

namespace {

// There is no shop, so the campaign itself has to pay a fair player's way.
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

}  // namespace
