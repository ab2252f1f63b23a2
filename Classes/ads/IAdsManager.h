#pragma once

#include <memory>
#include <vector>

#include "ads/IAdsPartner.h"

class IAdsListener {
public:
    virtual void startShowAds() = 0;
    virtual void completeShowAds(bool watched) = 0;
    virtual void cantShowAds() = 0;

protected:
    ~IAdsListener() = default;
};

/// The rules of advertising: when an interstitial shows, when a video is offered and what it pays. A player who has
/// bought anything sees no ads. Subclasses choose the partners.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    virtual void init() = 0;

    void notify(AdsNotifyType moment);

    /// Five `limited` videos are offered in a run of the game.
    bool isCanShowRewardedAD(AdsRewardType type, bool limited) const;
    void showRewardedAD(AdsRewardType type, bool limited);

    /// Pays for the video that is showing, once.
    void onCompleteRewardedAD();

    void startShowAds();
    void completeShowAds(bool watched);
    void cantShowAds();

    IAdsListener* listener = nullptr;
    bool lastLevelWon = false;
    bool interstitialShown = false;
    bool noAdsOffered = false;

protected:
    std::vector<std::unique_ptr<IAdsPartner>> partners;

private:
    /// Any one of the partners that are ready, or null.
    IAdsPartner* drawPartner(const std::function<bool(const IAdsPartner&)>& isReady) const;

    AdsRewardType rewardType = AdsRewardType::Coins;
    bool showingRewarded = false;
    int limitedShows = 0;
};
