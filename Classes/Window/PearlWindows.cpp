/*
 * Sells the missing pearls, and a single piranha for pearls. Prices are looked up when the popup
 * updates and again when the player buys. Either popup closes whether or not the purchase
 * succeeds, but only the pearl popup leads a player who is short to the bank.
 */
#include "Window/PearlWindows.h"

#include "Window/Price.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "game/PlayerInventory.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

namespace {

// Shared by the logs of the spending and of the gain, so that both carry the same reason.
constexpr auto kReason = "booster_buy";

Price piranhaPrice() { return {GameData::getInstance()->getIntParam("piranha_price"), GameResourceType::Pearls}; }

}  // namespace

WindowFillPearls::WindowFillPearls(bool showAtOnce) : Window("fill_pearls_pop", showAtOnce) {
    setLayout("res/popups/FillPearlsWnd");
    onButton("buyPearls", [this] { buyPearls(); });
}

void WindowFillPearls::update() {
    const int missing = PlayerInventory::getInstance()->getPearlsBuyCount();
    panel->require<ui::Text>("label_count")->setString(format("x%i", missing));
    panel->require<ui::Text>("label_price")->setString(std::to_string(PlayerInventory::getPearlsPrice(missing)));
}

void WindowFillPearls::buyPearls() {
    // Hiding starts before the outcome is known, so the popup does not wait beneath the bank.
    animationHide();
    if (!PlayerInventory::getInstance()->fillPearls()) return Price::openBankFor("pearls");
    AudioData::playSnd("ButtonClick");
}

WindowBuyPiranhaConfirm::WindowBuyPiranhaConfirm(bool showAtOnce) : LevelWindow("buy_piranha_confirm", showAtOnce) {
    setLayout("res/popups/BuyPiranhaConfirmWnd");
    onButton("buy", [this] { buy(); });
}

void WindowBuyPiranhaConfirm::update() {
    panel->require<ui::Text>("main/Button_buy/price")->setString(format("%i", piranhaPrice().amount));
}

void WindowBuyPiranhaConfirm::buy() {
    // Read once, so the check, the payment and the logs all work with one amount.
    const Price price = piranhaPrice();
    ShooterScene* scene = levelScene();
    // Nothing is charged unless there is a scene in which to arm the piranha; otherwise the popup
    // closes with nothing bought.
    if (scene && price.isAffordable()) {
        price.pay();
        PlayerInventory::addRes(InventoryResourceType::BoosterPiranha, 1, true, true);
        price.logSpent(kReason);
        PlayerInventory::logEventResource("Booster_get", GameResource::GetStringName(GameResourceType::BoosterPiranha),
                                          1, kReason);
        price.logPurchase(GameResourceType::BoosterPiranha);
        scene->setBoosterPiranha(true, true);
    }
    dismiss();
}
