/*
 * Free functions that pass interstitial moments and video offers to the ads manager, and do
 * nothing or answer false while that manager is null.
 */
#include "ads/AdMoments.h"

#include "ads/IAdsManager.h"
#include "app/GameController.h"
#include "data/GameData.h"
#include "data/UserProfileSave.h"

namespace {

IAdsManager* ads() { return GameData::getInstance()->getAdsManager(); }

}  // namespace

void notifyAdMoment(AdsNotifyType onMainMap, AdsNotifyType onEventMap) {
    if (!ads() || !UserProfileSave::getInstance()->activate_ad) return;
    // An empty map prefix stands for the main map, any other for an event map.
    ads()->notify(GameController::getInstance()->mapPrefix.empty() ? onMainMap : onEventMap);
}

bool canOfferVideo(AdsRewardType reward, bool limited) { return ads() && ads()->isCanShowRewardedAD(reward, limited); }

void offerVideo(AdsRewardType reward, bool limited) {
    if (canOfferVideo(reward, limited)) ads()->showRewardedAD(reward, limited);
}
