/*
 * Runs two popups that each sell one bank product, found by its flag and copied into an
 * OfferProduct. update looks the product up and shows its price, and a buy tap passes its id to
 * the store through SocialManager. The purchase is only requested here; its outcome arrives later,
 * for the starter pack as the event starter_pack_purchased, which closes that popup. Both popups
 * call resumeMapEntry once closed.
 */
#include "Bank/StoreOffers.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "game/ResourceNode.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr auto kResourceLayout = "res/popups/ResourceStarterPack";
constexpr int kRewardPlaces = 5;

bool isPayingUser() { return UserProfileSave::getInstance()->paying_user; }

}  // namespace

// The flag is a pointer to member, so one search serves both offers: &BankItem::noAds or
// &BankItem::starterPack. On a miss nothing is assigned, which lets a caller go on with an earlier
// find.
bool OfferProduct::findFirst(bool BankItem::*flag) {
    const std::vector<BankItem>& items = ContentController::getInstance()->bankContent.getItems();
    const auto found = std::ranges::find_if(items, [flag](const BankItem& item) { return item.*flag; });
    if (found == items.end()) return false;
    productId = found->productId;
    priceText = found->defaultText;
    rewards = found->rewards;
    return true;
}

// True means that the request has been handed to the store, not that anything was paid. Without a
// connection it opens the network error popup and returns false.
bool OfferProduct::buy() const {
    if (!exists()) return false;
    SocialManager* social = SocialManager::getInstance();
    if (!social->hasConnection()) {
        WindowController::create("networkError", true);
        return false;
    }
    social->payRequest(productId);
    return true;
}

// The no-ads offer.

WindowNoAds* WindowNoAds::getInstance() { return keptInstance<WindowNoAds>(); }

bool WindowNoAds::isWanted() { return !isPayingUser(); }

void WindowNoAds::updateButton() { getInstance()->update(); }

WindowNoAds::WindowNoAds(bool showAtOnce) : Window("no_ads_pop", showAtOnce) {
    setLayout("res/popups/NoAdsWnd");
    onButton("noAds", [this] { noAds(); });
    onButton("closePopUp", [this] { closeAds(); });
}

void WindowNoAds::build() {
    if (!isPayingUser()) {
        SocialManager::getInstance()->restoreCompletedTransactions();
        SocialManager::getInstance()->updatePurchases();
    }
    buyButton = panel->require<ui::Button>("Panel_holder/Button_noAds");
    buyButton->setEnabled(true);
}

void WindowNoAds::onShow() { buying = false; }

void WindowNoAds::update() {
    if (!panel) return;
    // noAds disables the button once a request is out; an update with a built panel makes it
    // usable again.
    buyButton->setEnabled(true);
    panel->require<ui::Text>("Panel_holder/text_bubble/lbl_no_ads_desc")
        ->setString(LocalizationData::getLocStrMultiline("no_ads_description"));
    if (product.findFirst(&BankItem::noAds)) buyButton->setTitleText(product.priceText);
}

void WindowNoAds::noAds() {
    // The purchase may close this popup by its id before the handler is done.
    const RefPtr<Window> keep(this);
    AudioData::playSnd("ButtonClick");
    // log reads buying to tell a purchase tap from a close, so it is set before that call and
    // cleared at the end.
    buying = true;
    log();
    // The player may have become a paying one while the popup was open; then it closes instead of
    // selling.
    if (isPayingUser()) {
        animationHide();
    } else if (product.exists()) {
        PlayerInventory::getInstance()->purchaseSource = "noAds";
        // After a missing connection the button stays enabled, so the player can tap again.
        if (product.buy()) buyButton->setEnabled(false);
    }
    buying = false;
}

void WindowNoAds::closeAds() {
    AudioData::playSnd("ButtonClick");
    buying = false;
    log();
    animationHide();
}

void WindowNoAds::log() const {
    SocialManager::getInstance()->logEventWithMapParam("No_ads", {{"choice", buying ? "Adbuy" : "Adclose"}}, "all");
}

void WindowNoAds::onClosed() {
    buying = false;
    resumeMapEntry();
}

// The starter pack.

bool WindowStarterPack::isWanted() { return PlayerData::getInstance()->isStarterPackActive(); }

WindowStarterPack::WindowStarterPack(bool showAtOnce) : Window("starter_pack_pop", showAtOnce) {
    setLayout("res/popups/StarterPackWnd");
    onButton("buyPack", [this] { buyPack(); });
}

void WindowStarterPack::build() {
    if (!isPayingUser()) SocialManager::getInstance()->updatePurchases();
}

void WindowStarterPack::onShow() {
    PlayerData::getInstance()->starterPackDue = false;
    // Without it the popup would stay open after the purchase, and sell the pack again.
    purchaseListener = events().listen("starter_pack_purchased", [this] { onPurchased(); });

    if (Node* glow = panel->findNode("glowing_anim"))
        Timeline::runOn(glow, "ui/Rays_anim_2")->gotoFrameAndPlay(0, true);
    if (Node* tag = panel->findNode("get_all_tag_anim")) {
        Timeline::runOn(tag, "special_offer/get_al_tag_anim")->gotoFrameAndPlay(0, true);
    }

    auto* button = panel->require<ui::Button>("Button_buyPack");
    button->setSwallowTouches(false);
    // This listener only drives the button's pressed look; the purchase itself runs through the
    // buyPack handler set in the constructor.
    button->addTouchEventListener([this](Ref*, ui::TouchEventType touch) { pressButton(touch); });
    if (Node* shine = button->findNode("btn_anim")) {
        buttonBack = shine->require("buy_special_btn/back");
        buttonBack->stopAllActions();
        buttonTimeline = Timeline::runOn(buttonBack, "special_offer/buy_special_btn");
        buttonTimeline->play("btn_normal", false);
        Timeline::runOn(shine, "special_offer/buy_special_btn_anim")->gotoFrameAndPlay(0, true);
    }
}

void WindowStarterPack::onShown() { logEvent("Offer_Show"); }

void WindowStarterPack::pressButton(ui::TouchEventType touch) {
    if (!buttonTimeline) return;
    const auto* button = panel->findNode<ui::Button>("Button_buyPack");
    // A finger that slides off the button ends its highlight, so the next MOVED shows the normal
    // look; an ended or cancelled touch does too.
    const bool pressed =
        touch == ui::TouchEventType::BEGAN || (touch == ui::TouchEventType::MOVED && button && button->isHighlighted());
    buttonTimeline->play(pressed ? "btn_pressed" : "btn_normal", false);
}

void WindowStarterPack::update() {
    // findFirst stands first so that the product is refreshed whenever the list has one. If it has
    // none, an earlier copy is still shown; only with no copy at all is there nothing to do.
    if (!panel || (!product.findFirst(&BankItem::starterPack) && !product.exists())) return;
    std::vector<Node*> shown;
    for (int j = 0; j < kRewardPlaces; ++j) {
        Node* place = panel->findNode(format("resource_%i", j));
        if (!place) continue;
        const bool rewarded = j < static_cast<int>(product.rewards.size());
        place->setVisible(rewarded);
        if (!rewarded) continue;
        const Item& reward = product.rewards[j];
        Timeline::runOn(place, kResourceLayout)->play(reward.getWord(), false);
        place->require<ui::Text>("count")->setString(
            ResourceNode::countText(reward.getGameResourceType(), static_cast<unsigned>(reward.getCount())));
        shown.push_back(place);
    }
    centre(shown);
    panel->require<ui::Text>("Button_buyPack/lbl_price_new")->setString(product.priceText);
}

void WindowStarterPack::centre(const std::vector<Node*>& places) {
    // The layout lays out room for every reward; fewer stand in the middle, as far apart.
    if (placesX.empty()) {
        for (int j = 0; j < kRewardPlaces; ++j) {
            if (const Node* place = panel->findNode(format("resource_%i", j))) placesX.push_back(place->getPositionX());
        }
    }
    if (places.size() < 2 || placesX.size() < 2) return;
    const float step = placesX[1] - placesX[0];
    const float middle = (placesX.front() + placesX.back()) / 2;
    for (size_t i = 0; i < places.size(); ++i) {
        // With places laid out at 0, 100, 200, 300 and 400, the step is 100 and the middle 200, so
        // two rewards land at 150 and 250.
        places[i]->setPositionX(middle + step * (static_cast<float>(i) - static_cast<float>(places.size() - 1) / 2));
    }
}

// The popup stays open after the request; onPurchased closes it when the event arrives. The click
// is logged even if there is no connection.
void WindowStarterPack::buyPack() {
    AudioData::playSnd("ButtonClick");
    logEvent("Offer_Click");
    product.buy();
}

void WindowStarterPack::onPurchased() {
    logEvent("Offer_Buy");
    // Dropped before the popup hides, so a repeated event cannot log a second purchase.
    purchaseListener.reset();
    animationHide();
}

void WindowStarterPack::logEvent(const std::string& name) const {
    // The text gets decimals here and is cut at the point below: 1234.5 becomes 1234.500000 and
    // then 1234.
    const std::string installTime = format("%f", UserProfileSave::getInstance()->install_time);
    const std::string maxLevel =
        GameController::isCurrent(SCENE_TYPE::NONE) ? "-1" : PlayerInventory::getActualMaxLevel();
    SocialManager::getInstance()->logEventWithMapParam(name,
                                                       {{"name", product.productId},
                                                        {"reason", PlayerInventory::getInstance()->purchaseSource},
                                                        {"install_time", installTime.substr(0, installTime.find('.'))},
                                                        {"max_level", maxLevel}},
                                                       "all");
}

void WindowStarterPack::onClosed() {
    purchaseListener.reset();
    resumeMapEntry();
}
