/*
 * Checks the balance of the shipped game data: that coins last through the campaign, what pearls
 * buy, and how the bank lists are laid out. The tests start the game up to the menu first, since
 * prices, parameters and offers are read from its controllers. The campaign test walks the levels
 * in order with a running purse, so a shortage is reported at the number where it first appears.
 */
#include <set>

#include "Window/Price.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "shooter/field/LevelFile.h"
#include "shooter/scene/LevelPrize.h"
#include "social/SocialManager.h"
#include "tests/support/GameTest.h"

namespace {

// The store sells coins for money, but the campaign itself has to pay a fair player's way.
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
        // The lookup can answer with a blocker of another number, so the id decides whether this
        // number is a blocker. A blocker has no level to load, and the one whose id is frid costs
        // nothing here.
        if (const PaywallParam* blocker = offers.getPaywallParam(number); blocker->id == number) {
            if (number != offers.paywallContent.frid) coins -= Price::ofOffer(blocker->price).amount;
            ASSERT_GE(coins, 0) << "at blocker " << number;
            continue;
        }
        // Eight wins bring two losses, and every second loss is played on. The price is taken
        // before this level's gift, so the gift cannot pay for it.
        if (number % kWinsPerPlayOn == 0) coins -= playOnPrice;
        ASSERT_GE(coins, 0) << "at level " << number;

        const LevelData level = level_file::load(number, "", 0, {}).value();
        const auto purse = std::ranges::find(level.rewards, "coins", &RewardData::resource);
        // A level may have no rewards at all, but if it has some, coins must be among them.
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

    // Six modest wins with one star must pay for a piranha, while two strong ones with three stars
    // must not.
    EXPECT_GE(6 * pearlsEarned(level, 25'000, 1), price);
    EXPECT_LT(2 * pearlsEarned(level, 40'000, 3), price);
}

TEST_F(EconomyTest, EachBankListSellsSixPacksThenTheNoAdsProductThenTheStarterPack) {
    constexpr size_t kPacks = 6;
    constexpr size_t kMostStarterRewards = 5;
    launchToMenu();
    const BankContent& bank = ContentController::getInstance()->bankContent;
    for (const std::vector<BankItem>* list : {&bank.freeItems, &bank.payingItems}) {
        ASSERT_EQ(list->size(), kPacks + 2);
        // The set starts anew for each list, so the same product may stand in both lists but not
        // twice in one.
        std::set<std::string> ids;
        for (size_t i = 0; i < list->size(); ++i) {
            const BankItem& item = (*list)[i];
            SCOPED_TRACE(item.productId);
            EXPECT_TRUE(ids.insert(item.productId).second) << "a product id is unique";
            EXPECT_FALSE(item.contentText.empty()) << "every product has a price to show before the store reports one";
            ASSERT_FALSE(item.rewards.empty());
            EXPECT_GT(item.rewards.front().getCount(), 0);
            // Positions 0 to 5 are coin packs, 6 is the no-ads product and 7 the starter pack.
            EXPECT_EQ(item.noAds, i == kPacks);
            EXPECT_EQ(item.starterPack, i == kPacks + 1);
            if (i < kPacks) {
                EXPECT_EQ(item.rewards.front().getWord(), "coins");
            }
        }
        EXPECT_LE(list->back().rewards.size(), kMostStarterRewards);
        EXPECT_EQ((*list)[kPacks].productId, SocialManager::PRODUCT_ID_NO_ADS);
    }
    EXPECT_GE(GameData::getInstance()->getIntParam("starter_pack_time"), 1);
}

}  // namespace
