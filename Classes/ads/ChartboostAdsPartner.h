#pragma once

#include "ads/IAdsPartner.h"

/// Ads through the Java side, which knows each place in the game by a location name.
class ChartboostAdsPartner final : public IAdsPartner {
public:
    static constexpr const char* name = "chartboost";

    std::string getName() const override { return name; }
    void init() override;
    bool canShowAds(AdsNotifyType moment) const override;
    void showAds(AdsNotifyType moment) override;
    bool canShowRewardedAD(AdsRewardType type) const override;
    void showRewardedAD(AdsRewardType type) override;

    /// On the main map a location also names the band of levels that the player is in.
    static std::string gelLocNameByNotify(AdsNotifyType moment, int level);
};
