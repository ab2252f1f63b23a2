#pragma once

/// The boosters that a player takes into a level. A set of them is a mask of `boosterBit` values.
enum BOOSTERS : int {
    BOOSTER_BALLS = 0,
    BOOSTER_BOMB = 1,
    BOOSTER_TORNADO = 2,
    BOOSTER_PIRANHA = 3,
    BOOSTER_THIRD_BALL = 4,
    BOOSTER_AIM = 5,
    BOOSTER_COUNT = 6,
};

constexpr unsigned boosterBit(BOOSTERS booster) { return 1u << booster; }
