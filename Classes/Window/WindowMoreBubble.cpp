/*
 * Sells a way to go on once the shots are spent, and sends the player onward when they refuse.
 * update() picks an offer from the number of play-ons already made, and buyBubbles() looks it up
 * again through the same offerIndex. Buying shots, buying the win and finishing the video meet in
 * take(), which sets taken before the popup hides; onClose() reads that flag to tell a sale from a
 * refusal. A refusal leads to the combo-saving popup, the recommended booster or the fail popup,
 * and may count towards the starter pack.
 */
#include "Window/WindowMoreBubble.h"

#include "Window/LevelReport.h"
#include "Window/Price.h"
#include "Window/WindowController.h"
#include "ads/AdMoments.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "game/ResourceNode.h"
#include "game/events/ComboData.h"
#include "game/events/EventsController.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kId = "more_bubbles_pop";
constexpr auto kRewardsLayout = "res/popups/PlayOnComponent";
// Caps how many extras are drawn; buyBubbles() still applies those beyond it.
constexpr int kRewardPlaces = 2;
constexpr int kLightningPercent = 50;
constexpr int kFailsBeforeRecommendation = 2;

const PlayOnContent& content() { return ContentController::getInstance()->playOnContent; }

/// Every second refusal makes the map offer the starter pack.
void countLossForStarterPack() {
    PlayerData* player = PlayerData::getInstance();
    // The count is tested before it grows, and grows only while the pack is active: a count of 0
    // becomes 1 and returns, a count of 1 becomes 2 and makes the pack due.
    if (!player->isStarterPackActive() || player->starterPackLossCount++ % 2 == 0) return;
    player->starterPackDue = true;
    PlayerInventory::getInstance()->purchaseSource = "odd_loose_level";
}

}  // namespace

WindowMoreBubble::WindowMoreBubble(bool showAtOnce) : LevelWindow(kId, showAtOnce) {
    setLayout("res/popups/MoreBubblesWnd");
    loopsTimeline = false;
    onButton("buyBubbles", [this] { buyBubbles(); });
    onButton("winGuarantee", [this] { winGuarantee(); });
    onButton("earn", [] { earn(); });
    // Leaves taken unset, so closing this way is handled as a refusal.
    onButton("showRecBooster", [this] { dismiss(); });
}

void WindowMoreBubble::update() {
    // Before the first play-on the index is 1. After one it is 0 when a video can be offered and 1
    // when not; after two it is 1, and after three it is 2.
    const int offersMade = levelScene() ? levelScene()->getPlayOnCount() : 0;
    const bool withVideo = offersMade == 1 && canOfferVideo(AdsRewardType::Balls, false);
    // The cheapest offer only ever stands beside the video.
    offerIndex = std::max(offersMade - 1, withVideo ? 0 : 1);

    const PlayOnParam* offer = getOffer();
    panel->require("Button_buyBubbles")->setVisible(offer != nullptr);
    panel->require("resources")->setVisible(offer != nullptr);
    if (offer) showOffer(*offer);

    Node* guarantee = panel->require("Button_winGuarantee");
    guarantee->setVisible(content().winGuarantee.has_value());
    if (content().winGuarantee) {
        guarantee->require<ui::Text>("lbl_coin")->setString(std::to_string(content().winGuarantee->getCount()));
    }
    timeline->play(withVideo ? "earn_btn" : "normal", true);
}

// Uses offerIndex as update() left it. An offer without shots is treated as none, which hides the
// button and makes buyBubbles() return.
const PlayOnParam* WindowMoreBubble::getOffer() const {
    const PlayOnParam* offer = content().getParam(offerIndex, UserProfileSave::getInstance()->paying_user);
    // Playing on without a shot would leave a level that can neither be played nor ended.
    return offer && offer->getMoves() && offer->getMoves()->getCount() > 0 ? offer : nullptr;
}

void WindowMoreBubble::showOffer(const PlayOnParam& offer) {
    panel->require<ui::Text>("Button_buyBubbles/lbl_coin")
        ->setString(std::to_string(Price::ofOffer(offer.price).amount));

    Node* goods = panel->require("resources");
    goods->require<ui::Text>("balls/balls_counter")->setString(std::to_string(offer.getMoves()->getCount()));
    const std::vector<Item> extras = offer.getRewardsWithoutMoves();
    const int shownExtras = std::min(static_cast<int>(extras.size()), kRewardPlaces);
    for (int i = 0; i < shownExtras; ++i) {
        Node* place = goods->require(format("resNode_%i", i));
        // update() can run again on the same popup, so the icon from the run before is removed
        // first.
        place->removeAllChildren();
        place->addChild(ResourceNode::create(extras[i].getGameResourceType(), extras[i].getCount()));
    }
    goods->stopAllActions();
    Timeline::runOn(goods, kRewardsLayout)->play(format("state_%i", shownExtras), true);
}

// The flag must be set before hiding starts, or onClose() would take the sale for a refusal and
// give the attempt up. The level result is unmarked too, so that the resumed attempt can end
// again.
void WindowMoreBubble::take() {
    taken = true;
    levelScene()->clearResultHandled();
    animationHide();
}

void WindowMoreBubble::buyBubbles() {
    const PlayOnParam* offer = getOffer();
    if (!offer || !field()) return;
    const Price price = Price::ofOffer(offer->price);
    // Nothing has changed yet at this point, so a player who cannot pay goes to the bank with the
    // offer still open.
    if (!price.isAffordable()) return Price::openBankFor("Extra_Moves");

    AudioData::playSnd("ButtonClick");
    take();
    price.pay();

    const int moves = offer->getMoves()->getCount();
    BoosterBehaviour* boosters = field()->getBoosterBehaviour();
    // Raised before the shots and extras are added; onPlayOnActivate() comes after the loop, when
    // applyReward() has filled the booster queue.
    boosters->setNotifyPlayOn(true);
    field()->addBubbles(moves, true);
    field()->addAdditionalPurchase();
    for (const Item& reward : offer->getRewardsWithoutMoves()) applyReward(reward);
    boosters->onPlayOnActivate();

    levelScene()->updateBonusPanel();
    levelScene()->setPlayAnimationCharacters("idle", true);
    setSceneTouchEnabled(true);
    WindowController::getModalLayer()->setTouchEnabled(false);

    LevelReport(*field()).playedOn(price.amount, "add_moves");
    price.logSpent("addmoves");
    price.logPurchase(GameResourceType::MoreBubbles, moves);
}

// Applies one extra and puts its booster to work in the running attempt. It uses the field and the
// scene unchecked, so the caller must have made sure of the field, as buyBubbles() does.
void WindowMoreBubble::applyReward(const Item& reward) {
    reward.apply("addmoves", false);
    if (InventoryResource* stock = PlayerInventory::getInstance()->getResource(reward.getResourceType())) {
        stock->available = true;
    }

    BoosterBehaviour* boosters = field()->getBoosterBehaviour();
    switch (const BOOSTERS booster = GameResource::GetInternalBoosterType(reward.getGameResourceType())) {
        case BOOSTER_BALLS:
        case BOOSTER_THIRD_BALL:
        case BOOSTER_AIM: boosters->addQueueForPlayOn(booster); break;
        // A bomb reward of 2 adds 2 bubbles and queues the booster twice, while the boosters above
        // are queued once whatever their count.
        case BOOSTER_BOMB:
            field()->addBubbles(reward.getCount(), true);
            for (int i = 0; i < reward.getCount(); ++i) boosters->addQueueForPlayOn(booster);
            break;
        case BOOSTER_TORNADO:
            // A draw below 50 adds the lightning ball, otherwise the bomb ball.
            boosters->addTornado(random::range(0, 100) < kLightningPercent ? BALL_LIGHTNING : BALL_BOMB);
            boosters->decUsedBooster(booster);
            break;
        case BOOSTER_PIRANHA: levelScene()->setBoosterPiranha(true, true); break;
        // Leaves before the report below, so no booster use is logged for it.
        case BOOSTER_COUNT: return;
    }
    LevelReport(*field()).boosterUsed(reward.getWord());
}

void WindowMoreBubble::winGuarantee() {
    const std::optional<Item>& cost = content().winGuarantee;
    if (!cost || !field()) return;
    const Price price{cost->getCount(), cost->getGameResourceType()};
    if (!price.isAffordable()) return addGold();

    AudioData::playSnd("ButtonClick");
    price.pay();
    levelScene()->setWinGuaranteeUsed();
    LevelReport(*field()).playedOn(price.amount, "win_guaranteed");
    price.logSpent("win_guaranteed");
    price.logPurchase(GameResourceType::WinGuaranteed);
    // Comes before the field is completed, so the earlier result is no longer marked as handled
    // when checkWin() runs.
    take();

    if (BossBall* boss = field()->getBoss()) boss->hideSphere();
    field()->completeGame();
    field()->checkWin();
}

// The offer stays open, so that a video which is broken off leaves the player where they were.
void WindowMoreBubble::earn() {
    AudioData::playSnd("ButtonClick");
    offerVideo(AdsRewardType::Balls, false);
}

// Looks the popup up by its id, as the video may end after it was closed or while it is hiding. It
// marks the offer as taken and adds no shots itself; the result tells the caller whether the offer
// still stood.
bool WindowMoreBubble::takeForVideo() {
    auto* popup = dynamic_cast<WindowMoreBubble*>(WindowController::getWindow(kId));
    if (!popup || !popup->isShown() || popup->isHiding() || !field()) return false;
    popup->take();
    return true;
}

void WindowMoreBubble::onClose() {
    if (taken) return TutorialManager::getInstance()->onTutorNotify(TNPlayOn{});
    if (field()) continueAfterRefusal();
    // Runs for a refusal even when no field is left, but not after a sale, which has returned
    // above.
    countLossForStarterPack();
}

void WindowMoreBubble::continueAfterRefusal() {
    ComboData* combos = field()->getComboData();
    const ActiveComboEventContent* event = EventsController::getInstance()->getActiveComboContent();
    // The combo popup needs an active event that is calculating and at least one combo to lose;
    // otherwise the attempt is given up at once.
    if (event && event->checkCalculate() && combos && combos->getCount() > 0) {
        WindowController::create("combo_save_popup", false, combos);
    } else {
        giveUp();
    }
}

void WindowMoreBubble::giveUp() {
    if (!levelScene()) return;
    PlayerData* player = PlayerData::getInstance();
    if (levelScene()->getFailCount() >= kFailsBeforeRecommendation && !player->recommendedBoosterOffered) {
        // Set before the popup is created, so the next refusal goes to the fail popup. On this
        // branch neither the fail popup nor the ad moment is triggered here.
        player->recommendedBoosterOffered = true;
        WindowController::create("recommended_booster_pop");
    } else {
        levelScene()->showFailPopUp();
        notifyAdMoment(AdsNotifyType::LevelFailed, AdsNotifyType::FairLevelFailed);
    }
}
