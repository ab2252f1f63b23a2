#pragma once

#include <functional>
#include <string>

#include "ads/AdsTypes.h"

/// One source of ads.
class IAdsPartner {
public:
    virtual ~IAdsPartner() = default;

    virtual std::string getName() const = 0;
    virtual void init() = 0;
    virtual bool canShowAds(AdsNotifyType moment) const = 0;
    virtual void showAds(AdsNotifyType moment) = 0;
    virtual bool canShowRewardedAD(AdsRewardType type) const = 0;
    virtual void showRewardedAD(AdsRewardType type) = 0;

    /// Set by the manager, for partners that can tell how an ad went.
    std::function<void()> onStarted;
    std::function<void(bool)> onCompleted;
    std::function<void()> onCannotShow;
};
