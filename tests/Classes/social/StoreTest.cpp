#include "data/UserProfileSave.h"
#include "tests/Classes/social/OnlineTest.h"

using namespace engine;

namespace {

constexpr const char* kFiftyCoins = "com.quenbury.velmora.coins1";

class StoreTest : public OnlineTest {
protected:
    int coinsGainedBy(const std::string& productId, PayResultCode result) {
        const int before = amount();
        java().store.answer = result;
        social().payRequest(productId);
        game().wait(1);
        return amount() - before;
    }
};

TEST_F(StoreTest, OnlyAPaidPurchaseOfAKnownProductCredits) {
    start();
    EXPECT_EQ(coinsGainedBy(kFiftyCoins, kPayCancel), 0);
    EXPECT_EQ(coinsGainedBy(kFiftyCoins, kPayFail), 0);
    EXPECT_EQ(coinsGainedBy("unknown", kPaySuccess), 0);
    EXPECT_FALSE(UserProfileSave::getInstance()->paying_user);

    EXPECT_EQ(coinsGainedBy(kFiftyCoins, kPaySuccess), 50);
    EXPECT_TRUE(UserProfileSave::getInstance()->paying_user);
    EXPECT_EQ(coinsGainedBy(SocialManager::PRODUCT_ID_NO_ADS, kPaySuccess), 0);
}

TEST_F(StoreTest, AnOwnedProductIsRestoredOnce) {
    start();
    const int before = amount();
    for (int i = 0; i < 2; ++i) social().onActivateNonConsumableProduct(0, SocialManager::PRODUCT_ID_NO_ADS);
    EXPECT_EQ(amount(), before + 25);
}

TEST_F(StoreTest, OfAPaymentOnlyTheProductIsLogged) {
    setenv("VELMORA_VERBOSE", "1", 1);
    start();
    testing::internal::CaptureStderr();
    social().onPayResult(kPaySuccess, "", "t1", "SECRET", {{"IAPId", kFiftyCoins}, {"receipt", "SECRET"}});
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::AllOf(testing::HasSubstr(kFiftyCoins), testing::Not(testing::HasSubstr("SECRET"))));
}

}  // namespace
