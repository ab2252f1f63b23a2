/*
 * Decides whether an ad may show, draws a partner at random among those that are ready, and pays
 * the prize of a rewarded video. An interstitial takes one call to `notify()`. A video takes three
 * steps: `isCanShowRewardedAD()` for the offer, `showRewardedAD()` to start it and remember its
 * prize, and `onCompleteRewardedAD()` to pay. The partners' own reports go straight through to the
 * listener.
 */
#include "ads/IAdsManager.h"

#include "Window/WindowController.h"
#include "Window/WindowMoreBubble.h"
#include "app/GameController.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "game/base/GameResource.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr int kFirstLevelWithAds = 10;
constexpr int kMaxLimitedShows = 5;
constexpr int kCoinsReward = 1;
constexpr int kBallsReward = 3;
constexpr int kLivesReward = 1;

/// In the order of `AdsRewardType`.
constexpr std::array kPrizeNames{"coins", "balls", "lives"};

bool isPayingUser() { return UserProfileSave::getInstance()->paying_user; }

void logShow(const std::string& event, const IAdsPartner& partner, SocialManager::EventParams params = {}) {
    params.insert({{"level", PlayerInventory::getActualLevel()},
                   {"type_ads", partner.getName()},
                   {"max_level", PlayerInventory::getActualMaxLevel()}});
    SocialManager::getInstance()->logEventWithMapParam(event, params, "all");
}

void rewardCoins() {
    PlayerInventory::addRes(InventoryResourceType::Coins, kCoinsReward, false, true);
    PlayerInventory::logEventResource("Coins_get", GameResource::GetStringName(GameResourceType::Coins), kCoinsReward,
                                      "show_ads");
}

/// The level's boosters were applied, and paid for, when the attempt began; playing on leaves them alone.
void rewardBalls() {
    ShooterGame* field = ShooterScene::getShooterGame();
    // When the popup does not yield to the video, nothing is paid and the field stays as it is.
    if (!WindowMoreBubble::takeForVideo()) return;
    ShooterScene* scene = ShooterScene::getSceneInstance();

    field->addBubbles(kBallsReward, true);
    scene->setPlayAnimationCharacters("idle", true);
    scene->setTouchEnabled(true);
    // The modal layer takes touches while it is enabled, so it must let go for the field to be
    // playable again.
    WindowController::getModalLayer()->setTouchEnabled(false);
    PlayerData::getInstance()->storeLevelRewardedAD(field->getLevelData().number,
                                                    GameController::getInstance()->mapPrefix);
}

}  // namespace

// The player's progress is measured on the main map, even when the moment comes from an event map.
// Interstitials begin once level 10 is available; with no marker at all the level does not hold
// them back.
void IAdsManager::notify(AdsNotifyType moment) {
    if (isPayingUser()) return;
    const LevelMarker* highest = LocationsController::getInstance()->getMaxAvailableLevelMarker("");
    if (highest && highest->getLevel() < kFirstLevelWithAds) return;

    IAdsPartner* partner = drawPartner([moment](const IAdsPartner& each) { return each.canShowAds(moment); });
    if (!partner) return;
    partner->showAds(moment);
    // Set only when a partner was really asked to show something, not for each moment.
    interstitialShown = true;
    logShow("Show_int", *partner);
}

bool IAdsManager::isCanShowRewardedAD(AdsRewardType type, bool limited) const {
    if (isPayingUser()) return false;
    // Videos open up once the gate level has been passed; if its marker is not found, none are
    // offered.
    const LevelMarker* gate =
        LocationsController::getInstance()->getMarkerByLabelId(GameData::getInstance()->activateRewardAdsPaywallId, "");
    if (!gate || gate->getState() != LEVEL_STATE::PASSED) return false;
    if (limited && limitedShows >= kMaxLimitedShows) return false;
    return std::ranges::any_of(partners, [type](const auto& partner) { return partner->canShowRewardedAD(type); });
}

void IAdsManager::showRewardedAD(AdsRewardType type, bool limited) {
    // Draws afresh, so a caller should have asked `isCanShowRewardedAD()` just before: here a lack
    // of ready partners counts as an error, and the other rules are not checked again.
    IAdsPartner* partner = drawPartner([type](const IAdsPartner& each) { return each.canShowRewardedAD(type); });
    if (!ENGINE_CHECK(partner)) return;

    // Stored before the partner is called, because the payment reads both fields and could come
    // during that call.
    rewardType = type;
    showingRewarded = true;
    partner->showRewardedAD(type);
    // Counted at the start, so a video that is broken off uses up one of the five too.
    if (limited) ++limitedShows;
    logShow("Show_ads", *partner, {{"prize", kPrizeNames[static_cast<size_t>(type)]}});
}

void IAdsManager::onCompleteRewardedAD() {
    // Clearing the flag while reading it makes a second report, or one without a video, pay
    // nothing.
    if (!std::exchange(showingRewarded, false)) return;
    switch (rewardType) {
        case AdsRewardType::Coins: rewardCoins(); break;
        case AdsRewardType::Balls: rewardBalls(); break;
        case AdsRewardType::Lives:
            PlayerInventory::addRes(InventoryResourceType::Lives, kLivesReward, false, true);
            break;
    }
}

void IAdsManager::startShowAds() {
    if (listener) listener->startShowAds();
}

void IAdsManager::completeShowAds(bool watched) {
    if (listener) listener->completeShowAds(watched);
}

void IAdsManager::cantShowAds() {
    if (listener) listener->cantShowAds();
}

IAdsPartner* IAdsManager::drawPartner(const std::function<bool(const IAdsPartner&)>& isReady) const {
    std::vector<IAdsPartner*> ready;
    for (const auto& partner : partners) {
        if (isReady(*partner)) ready.push_back(partner.get());
    }
    // Both ends of the range can be drawn, hence the `- 1`; with three ready partners the index is
    // 0, 1 or 2.
    return ready.empty() ? nullptr : ready[random::range(0, static_cast<int>(ready.size()) - 1)];
}
