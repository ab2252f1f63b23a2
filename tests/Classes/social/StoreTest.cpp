/*
 * Drives purchases, restores and payment reports through the social layer and checks the coins,
 * the paying flag and the saved transaction records. Tests either request a product and wait for
 * the store's answer, or hand a result straight to the social manager. The case of a purchase
 * reported again runs the game elsewhere, on a prepared home folder, so that it begins with saved
 * records and a pending purchase.
 */
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "tests/Classes/social/OnlineTest.h"
#include "tools/drive/SandboxStore.h"

using namespace engine;

namespace {

constexpr const char* kFiftyCoins = "com.quenbury.velmora.coins1";

class StoreTest : public OnlineTest {
protected:
    // The gain is a difference of balances, so calls can follow one another in a test: after a
    // purchase of 50, the next call counts from the new amount.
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
    // The second round repeats the same report; paying each time would give 50 instead of 25.
    for (int i = 0; i < 2; ++i) social().onActivateNonConsumableProduct(0, SocialManager::PRODUCT_ID_NO_ADS);
    EXPECT_EQ(amount(), before + 25);
}

TEST_F(StoreTest, OfAPaymentOnlyTheProductIsLogged) {
    setenv("VELMORA_VERBOSE", "1", 1);
    start();
    testing::internal::CaptureStderr();
    // The marker stands in both the fourth argument and the receipt, so a leak of either is
    // caught.
    social().onPayResult(kPaySuccess, "", "t1", "SECRET", {{"IAPId", kFiftyCoins}, {"receipt", "SECRET"}});
    // The product must appear too, so an empty log can't pass.
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::AllOf(testing::HasSubstr(kFiftyCoins), testing::Not(testing::HasSubstr("SECRET"))));
}

TEST_F(StoreTest, ACreditedPurchaseIsListedInBothRecordsUntilItIsFinished) {
    start();
    social().onPayResult(kPaySuccess, "", "t1", "", {{"IAPId", kFiftyCoins}});
    for (const char* record : {PlayerData::KEY_STORE_TRANSACTIONS, PlayerData::KEY_STORE_TRANSACTIONS_COPY}) {
        EXPECT_EQ(PlayerData::getKey(record), R"(["t1"])") << record;
    }
    // Both records are read before this wait, while the transaction is still listed, and again
    // after it, when they must be empty.
    game().wait(1);
    for (const char* record : {PlayerData::KEY_STORE_TRANSACTIONS, PlayerData::KEY_STORE_TRANSACTIONS_COPY}) {
        EXPECT_EQ(PlayerData::getKey(record), "[]") << record;
    }
}

TEST_F(StoreTest, APurchaseThatTheStoreReportsAgainAtTheStartIsCreditedOnceAndFinished) {
    // The store took the money; the game was killed before its goods were stored, or after, and then one of the two
    // records of what was credited may have been damaged.
    const struct {
        // Only the first row, where neither record names the purchase, earns coins; one readable
        // list with sandbox-1 is enough for 0, whichever record holds it.
        const char* credited;
        const char* copy;
        int coins;
    } cases[] = {{"[]", "[]", 50},
                 {R"(["sandbox-1"])", R"(["sandbox-1"])", 0},
                 {R"({"0": ["sandbox-1"]})", R"(["sandbox-1"])", 0},
                 {R"(["sand)", R"(["sandbox-1"])", 0},
                 {"", R"(["sandbox-1"])", 0},
                 {R"(["sandbox-1"])", "null", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.credited) + " " + c.copy);
        TemporaryFolder folder;
        Driver::Options device = options;
        device.home = folder.path();
        device.store = {{"user_profile", R"({"first_comics":true,"first_launch":true})"},
                        {"store_transactions", c.credited},
                        {"store_transactions_copy", c.copy}};
        folder.write("store-purchases", std::string("sandbox-1 ") + kFiftyCoins + " pending\n");
        const std::vector<Json> answers =
            runElsewhere("until scene MainMenuScene; wait 2; state; store; stored store_transactions", device);
        // Answers are indexed by command: "until" is 0 and "wait" 1, so "state" is 2. The first
        // case must show 150 coins, the others 100.
        EXPECT_EQ(answers[2]["inventory"]["coins"].asInt(), 100 + c.coins);
        EXPECT_EQ(answers[3]["pending"].asInt(), 0);
        EXPECT_EQ(answers[4]["value"].asString(), "[]");
    }
}

TEST_F(StoreTest, TheSettingsRestoreWhatThePlayerOwnsForGood) {
    start();
    files().write(files().getWritablePath() + "store-owned", SocialManager::PRODUCT_ID_NO_ADS);
    const int before = amount();
    run("tap Button_menu; wait 1; tap Button_restorePayments; wait 1");
    EXPECT_EQ(amount(), before + 25);
    EXPECT_TRUE(UserProfileSave::getInstance()->paying_user);
}

}  // namespace
