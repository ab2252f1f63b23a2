#pragma once

/// The moments at which an interstitial may show. The last four are the first four on an event map.
enum class AdsNotifyType {
    EnterGame,
    LevelFailed,
    NoLives,
    LevelComplete,
    FairEnterGame,
    FairLevelFailed,
    FairNoLives,
    FairLevelComplete,
};

/// What a rewarded video pays.
enum class AdsRewardType { Coins, Balls, Lives };
