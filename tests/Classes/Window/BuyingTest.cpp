/*
 * Buys boosters, bonuses, piranhas and pearls by tapping through the popups, then checks what the
 * inventory, the field and the list of open popups hold. Purchases go through the shared
 * PlayerInventory, so each test sets the balances it depends on before it taps. Tests that need
 * the cannon or the field start with openWall(), while the pearl top-up runs from the menu. The
 * waits inside the command strings give a popup time to open, pay or close before the next check
 * reads the result.
 */
#include "Window/WindowController.h"
#include "data/GameData.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/Classes/Window/PopupTest.h"
#include "tools/drive/ShowCommands.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

class BuyingTest : public PopupTest {
protected:
    // Three bonuses that open at once would each point at their button in turn; these are known already.
    void openWall() {
        open({"R B G Y R B G Y R B G", "G Y R B G Y R B G Y"}, R"({"has_bonus": [true, true, true]})");
        TutorialController::getInstance()->reset();
    }
    static int price(const std::string& name) { return GameData::getInstance()->getIntParam(name); }
    static std::string reason() { return PlayerInventory::getInstance()->purchaseSource; }
};

TEST_F(BuyingTest, APackSellsForExactlyItsPriceAndOneCoinShortOpensTheBankOverThePopup) {
    openWall();
    const struct {
        const char* id;
        const char* pack;
        const char* priceName;
        Slot bought;
        int size;
        const char* shortReason;
    } cases[] = {
        {"buy_booster_pop", "item_3", "booster_price2_18", Slot::BoosterBomb, 18, "Prebooster_bomb"},
        {"buy_bonus_pop", "item_1", "bonus_price2_3", Slot::BonusOctopus, 3, "Ingbonus_octopus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priceName);
        // The id is a plain C string, so the string_view is what makes this compare the text
        // instead of two addresses.
        const bool beforeLevel = c.id == std::string_view("buy_booster_pop");
        setAmount(c.bought, 0);
        setAmount(Slot::Coins, price(c.priceName) - 1);
        // The start popup hands over one of its slots; the level's plus button opens the other.
        beforeLevel ? void(WindowController::create(c.id, true, sampleUserData(c.id))) : void(run("tap Button_plus_2"));
        run(format("until popup %s", c.id));
        run(format("tap %s/Button_buyBonus; until popup bank_pop", c.pack));
        EXPECT_EQ(reason(), c.shortReason);
        EXPECT_EQ(amount(Slot::Coins), price(c.priceName) - 1);
        EXPECT_EQ(amount(c.bought), 0);
        EXPECT_EQ(popups(), (Ids{c.id, "bank_pop"}));

        // Just the bank goes; the buying popup under it stays open, so its same button is tapped
        // again, now with the exact price in hand.
        WindowController::closeById("bank_pop");
        setAmount(Slot::Coins, price(c.priceName));
        run(format("wait 1; tap %s/Button_buyBonus; wait 1", c.pack));
        EXPECT_EQ(amount(Slot::Coins), 0);
        // A bonus goes straight into the cannon, out of the stock.
        EXPECT_EQ(amount(c.bought), beforeLevel ? c.size : c.size - 1);
        EXPECT_EQ(popups(), Ids{});
        EXPECT_THAT(logged("Coins_spent").back(), testing::HasSubstr("booster_buy"));
        run("dismiss");
    }
    // The octopus case ran last, so its bullet is the one now in the cannon.
    EXPECT_EQ(field().getBulletByIndex(0).bonusKind(), BONUS_KRAKEN);
}

TEST_F(BuyingTest, EveryBonusBoughtInALevelCountsAsAnAdditionalPurchase) {
    openWall();
    setAmount(Slot::Coins, 1000);
    // Each round adds one purchase, so the running total equals the bonus index: 1, then 2.
    for (const int bonus : {1, 2}) {
        setAmount(PlayerInventory::getBonusResourceTypeByIndex(bonus), 0);
        run(format("tap Button_bonus%i; until popup buy_bonus_pop; tap item_2/Button_buyBonus; wait 1", bonus));
        EXPECT_EQ(field().getAdditionalPurchases(), bonus);
    }
    EXPECT_EQ(amount(Slot::BonusFireball), 9) << "taken out of the cannon for the octopus";
}

TEST_F(BuyingTest, APiranhaForTooFewPearlsOnlyClosesTheConfirmation) {
    openWall();
    const int piranha = price("piranha_price");
    // The short round goes first, because a piranha armed by the paid round could still be there
    // and spoil the check for an unarmed one.
    for (const int pearls : {piranha - 1, piranha}) {
        setAmount(Slot::Pearls, piranha);
        WindowController::create("buy_piranha_confirm", true);
        run("until popup buy_piranha_confirm");
        // The popup opened with enough pearls; in the first round one is taken away under it, so
        // the shortage is met by the tap on Button_buy.
        setAmount(Slot::Pearls, pearls);
        run("tap Button_buy; until clear");
        const bool bought = pearls == piranha;
        EXPECT_EQ(amount(Slot::Pearls), bought ? 0 : pearls);
        EXPECT_EQ(field().getBoosterBehaviour()->isPiranhaEnabled(), bought);
    }
    EXPECT_EQ(amount(Slot::BoosterPiranha), 0) << "bought and armed at once";
}

TEST_F(BuyingTest, APopupClosedFromOutsideInsideItsOwnPurchaseComesToNoHarm) {
    openWall();
    setAmount(Slot::Coins, 1000);
    setAmount(Slot::BonusOctopus, 0);
    run("tap Button_plus_2; until popup buy_bonus_pop");
    // The purchase raises update_data while the popup is still handling the tap, and this listener
    // closes it in the middle of that work.
    Listener closer = events().listen("update_data", [] { WindowController::closeAll(); });
    run("tap item_1/Button_buyBonus; wait 1");
    closer.reset();
    EXPECT_EQ(popups(), Ids{});
    // The pack of three is handed over in full despite the closing: one goes into the cannon and
    // two stay in stock.
    EXPECT_EQ(amount(Slot::BonusOctopus), 2);
}

TEST_F(BuyingTest, PearlsAreToppedUpToOnePiranhaAndAFullMeterStillCostsTheLowestPrice) {
    launchToMenu();
    const int piranha = price("piranha_price");
    // With too few pearls the price follows the gap, piranha - 20; a full meter has no gap and
    // still costs 1 coin. Both rounds must end at exactly one piranha's worth.
    for (const int held : {20, piranha}) {
        setAmount(Slot::Pearls, held);
        setAmount(Slot::Coins, 100);
        WindowController::create("fill_pearls_pop", true);
        run("until popup fill_pearls_pop; tap Button_buyPearls; until clear");
        EXPECT_EQ(amount(Slot::Pearls), piranha);
        const int price = held < piranha ? PlayerInventory::getPearlsPrice(piranha - held) : 1;
        EXPECT_EQ(amount(Slot::Coins), 100 - price) << held;
    }
}

}  // namespace
