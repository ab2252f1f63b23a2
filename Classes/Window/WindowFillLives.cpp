/*
 * Offers a refill of lives by coins, friends or video, and reports an ad moment when the player
 * leaves with none. onShow, buyLives and earn keep noLivesLeft up to date, and onClose reads it,
 * so it has to be set before dismiss is called.
 */
#include "Window/WindowFillLives.h"

#include "Window/FriendsBoard.h"
#include "Window/Price.h"
#include "Window/WindowController.h"
#include "Window/WindowLevelFail.h"
#include "ads/AdMoments.h"
#include "data/GameData.h"
#include "data/LocalizationData.h"
#include "game/PlayerInventory.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr float kSquatScreenScale = 0.95f;
constexpr int kDefaultLifePrice = 10;

int livesLeft() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Lives); }

}  // namespace

WindowFillLives::WindowFillLives(bool showAtOnce) : Window("fill_lives_pop", showAtOnce) {
    setLayout("res/popups/FillLivesWnd");
    sourceTag = "window_fill_lives";
    loopsTimeline = false;
    shrinkOnSquatScreens(kSquatScreenScale);
    onButton("buyLives", [this] { buyLives(); });
    onButton("askFriends", [] { askFriends(MSG_ASK_ADD_LIFE); });
    onButton("FBconnect", [] { FBconnect(); });
    onButton("earn", [this] { earn(); });
}

void WindowFillLives::onShow() {
    noLivesLeft = livesLeft() == 0;
    // The clip is picked once per showing, so a video that becomes available later does not change
    // it here.
    timeline->play(canOfferVideo(AdsRewardType::Lives, true) ? "earn_btn" : "normal", true);
    updateConnectReward(*panel->require("Button_FBconnect"));
}

void WindowFillLives::update() {
    // With a bound of 5 and 3 lives left, the label reads "x2".
    const int missing = PlayerInventory::getInstance()->getResourceTopBound(InventoryResourceType::Lives) - livesLeft();
    panel->require<ui::Text>("label_count")->setString(format("x%i", missing));
    panel->require<ui::Text>("label_price")
        ->setString(std::to_string(GameData::getInstance()->getIntParam("life_price", kDefaultLifePrice)));
    panel->require<ui::Text>("lbl_title_buy_lives")
        ->setString(LocalizationData::getLocStr(livesLeft() == 0 ? "buy_lives" : "buy_lives_1"));

    // While the connection is being made, both social buttons stay as they were; they switch once
    // the outcome is known.
    if (SocialManager::connection == SESSION_CONNECTING) return;
    const bool connected = SocialManager::connection == SESSION_CONNECTED;
    panel->require("Button_askFriends")->setVisible(connected);
    Node* connect = panel->require("Button_FBconnect");
    connect->setVisible(!connected);
    updateConnectReward(*connect);
}

void WindowFillLives::buyLives() {
    // The last missing life may have come back while the popup stood open.
    PlayerInventory* inventory = PlayerInventory::getInstance();
    // Full lives end the check before fillLives is called, so nothing is bought then. If fillLives
    // fails, the bank opens and the popup is not dismissed here.
    const bool filled = inventory->isResourceFullCharge(InventoryResourceType::Lives) || inventory->fillLives();
    noLivesLeft = livesLeft() == 0;
    filled ? dismiss() : Price::openBankFor("lives");
}

void WindowFillLives::earn() {
    offerVideo(AdsRewardType::Lives, true);
    // Cleared before dismiss, so that onClose does not send the no-lives notice to a player who
    // chose the video.
    noLivesLeft = false;
    dismiss();
}

void WindowFillLives::onClose() {
    WindowLevelFail::getInstance()->clearRestartChoice();
    if (noLivesLeft) notifyAdMoment(AdsNotifyType::NoLives, AdsNotifyType::FairNoLives);
}
