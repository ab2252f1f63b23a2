#pragma once

/// The slots of the player's inventory. The numbers are stored in saves.
enum class InventoryResourceType {
    Coins,
    Pearls,
    BonusOctopus,
    BonusFireball,
    BonusRecolor,
    BoosterBalls,
    BoosterBomb,
    BoosterTornado,
    BoosterPiranha,
    BoosterThirdBall,
    BoosterAim,
    Lives,
    UnlimitedLives,  ///< counted in minutes
    FairTicket,
    None,  ///< moves and unknown words: has no slot
};

/// Everything that can be a reward or a price, including what the inventory does not hold.
enum class GameResourceType {
    Nothing,
    Coins,
    Pearls,
    BonusOctopus,
    BonusFireball,
    BonusRecolor,
    BoosterPiranha,
    BoosterTornado,
    BoosterBalls,
    BoosterBomb,
    Lives,
    PaywallUnlock,
    MoreBubbles,
    RecommendedBooster,
    Turns,
    BoosterThirdBall,
    BoosterAim,
    UnlimitedLives,
    FairTicket,
    WinGuaranteed,
    Moves,
};
