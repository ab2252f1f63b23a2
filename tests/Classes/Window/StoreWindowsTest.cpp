/*
 * Opens the bank, the starter pack and the no-ads offer from the map and checks which taps lead to
 * a payment. Payments are counted as requests recorded by the Java side's double, so no purchase
 * has to be completed. The fixture seeds a profile, launches and clears the map's first popups;
 * content and environment variables are set before that, the loss of the network after it.
 */
#include "Bank/WindowBank.h"
#include "data/ContentController.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

// The three seconds let the popups of the map's entry come up, so that the closing dismiss finds
// them and a test begins with a clear map.
constexpr auto kToMap =
    "until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 3; dismiss";

class StoreWindowsTest : public PopupTest {
protected:
    void openMap() {
        options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true})");
        run(kToMap);
    }
    void openBank() { run("tap Button_addGold/btn_plus; until popup bank_pop"); }
    // Counts since the launch, not since the last call, so a test compares running totals.
    size_t payments() { return game().getJava().callsOf("payForProduct").size(); }
};

TEST_F(StoreWindowsTest, ARowLeftToAnotherOfferBuysNothing) {
    // The no-ads product stands third in the list; the rows of the others show them.
    const char* bank = R"({"b": {"v": {"n": 999, "d": 999}, "f": [
        {"s_a": "p0", "d_t": "A", "r": [{"t": "coins", "c": 10}]}, {"s_a": "p1", "d_t": "B", "r": [{"t": "coins", "c": 11}]},
        {"s_a": "p2", "d_t": "C", "n_a": true, "r": [{"t": "coins", "c": 12}]},
        {"s_a": "p3", "d_t": "D", "r": [{"t": "coins", "c": 13}]}, {"s_a": "p4", "d_t": "E", "r": [{"t": "coins", "c": 14}]},
        {"s_a": "p5", "d_t": "F", "r": [{"t": "coins", "c": 15}]}], "p": []}})";
    options.store.emplace_back("cache_content", bank);
    openMap();
    openBank();
    // A row keeps the index of its offer, so index 2 is left out here: rows 3 and 5 show 13 and
    // 15, not the amounts of the offers after them.
    for (const auto& [row, count] : {std::pair{0, "10"}, {1, "11"}, {3, "13"}, {5, "15"}}) {
        EXPECT_EQ(textOf(format("bankItem%i/lbl_gold_count", row)), count);
    }
    run("tap bankItem2/Button_bankItem; wait 1");
    EXPECT_EQ(payments(), 0u);
    EXPECT_EQ(popups(), Ids{"bank_pop"});
    // The same tap on a sold row asks for one payment and closes the bank, which shows that the
    // row before it was really refused.
    run("tap bankItem3/Button_bankItem; until clear");
    EXPECT_EQ(payments(), 1u);
}

TEST_F(StoreWindowsTest, EverySecondCloseByTheBanksButtonOffersTheStarterPack) {
    openMap();
    ASSERT_TRUE(PlayerData::getInstance()->isStarterPackActive());
    openBank();
    run("tap Button_closeBankPopUp; until clear");
    openBank();
    run("back; until clear");  // not counted
    openBank();
    // The third close in all, but only the second by the button, since the back key in between
    // does not count.
    run("tap Button_closeBankPopUp; until popup starter_pack_pop");
    run("dismiss");

    // Once the pack is bought, it follows no close.
    run("tap specialOffer_btn; until popup starter_pack_pop; tap Button_buyPack; until clear");
    EXPECT_FALSE(PlayerData::getInstance()->isStarterPackActive());
    // Two closes, because a single one might be the odd one that offers nothing anyway.
    for (int i = 0; i < 2; ++i) {
        openBank();
        run("tap Button_closeBankPopUp; until clear");
    }
}

TEST_F(StoreWindowsTest, WithoutANetworkTheOffersOpenTheNoticeAndSellNothing) {
    openMap();
    // Cut only once the map stands, so the launch itself still has its network.
    Environment::get().setOnline(false);
    openBank();
    run("tap bankItem0/Button_bankItem; until popup networkError; wait 1");
    // The bank gives way to the notice, whereas the starter pack and the no-ads popup below stay
    // open along with it.
    EXPECT_EQ(popups(), Ids{"networkError"});
    run("dismiss; tap specialOffer_btn; until popup starter_pack_pop; tap Button_buyPack; until popup networkError");
    EXPECT_THAT(popups(), testing::Contains("starter_pack_pop"));
    run("dismiss; popup no_ads_pop; until popup no_ads_pop; tap Button_noAds; until popup networkError");
    EXPECT_THAT(popups(), testing::Contains("no_ads_pop"));
    EXPECT_EQ(payments(), 0u);
    // The player's choice is logged even though no payment was requested.
    EXPECT_THAT(logged("No_ads"), testing::ElementsAre("choice,Adbuy"));
}

TEST_F(StoreWindowsTest, TheLegalNoticeOpensOnThePublishersHost) {
    // Set before the launch and removed at the end, because the environment outlives the test
    // within the same process.
    setenv("VELMORA_PUBLISHER_URL", "http://pages.test/", 1);
    openMap();
    openBank();
    run("tap Button_legal_notice_page");
    EXPECT_THAT(game().getJava().openedUrls, testing::ElementsAre("http://pages.test/zrq/kr/instantpurchase.php"));
    unsetenv("VELMORA_PUBLISHER_URL");
}

}  // namespace
