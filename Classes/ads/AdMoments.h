// How the game's screens reach the ads manager. Before the start-up has made it, there are no ads.
#pragma once

#include "ads/AdsTypes.h"

/// A moment for an interstitial, by the kind of map that the player is on, if the profile allows any.
void notifyAdMoment(AdsNotifyType onMainMap, AdsNotifyType onEventMap);

bool canOfferVideo(AdsRewardType reward, bool limited);
/// Does nothing when the video is no longer to be had.
void offerVideo(AdsRewardType reward, bool limited);
