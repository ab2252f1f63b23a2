#pragma once

// The vocabulary of bubbles. The numbers are those of the level files.

enum COLOR_BALLS : int { COLOR_RED, COLOR_BLUE, COLOR_YELLOW, COLOR_GREEN, COLOR_PINK, COLOR_NONE };

inline constexpr int kColorCount = COLOR_NONE;

constexpr bool isColor(int color) { return color >= COLOR_RED && color < COLOR_NONE; }

/// The nearest real colour, for numbers that come from data and index a table of five.
constexpr COLOR_BALLS clampColor(int color) {
    return isColor(color) ? static_cast<COLOR_BALLS>(color) : color < COLOR_RED ? COLOR_RED : COLOR_PINK;
}

enum BALL_TYPE : int {
    BALL_PLAIN,
    BALL_CHAMELEON,
    BALL_EMPTY,
    BALL_FROZEN,
    BALL_SCRATCHY,
    BALL_TESLA,
    BALL_GRAVITY,
    BALL_ANIMAL,
    BALL_BOSS,
    BALL_BOMB,
    BALL_LIGHTNING,
    BALL_ELECTRIC,
    BALL_GHOST,
    BALL_VULTURE_NEST,
    BALL_VULTURE,
    BALL_DIRTY,
    BALL_DIAMOND,
    BALL_ICE_BLOCK,
    BALL_BONUS,
};

/// Whether bubbles of this kind carry a colour.
constexpr bool isColoredKind(BALL_TYPE type) {
    return type == BALL_PLAIN || type == BALL_CHAMELEON || type == BALL_FROZEN || type == BALL_GHOST ||
           type == BALL_DIRTY;
}

/// What a shot is, when it is not an ordinary bubble.
enum BONUS_BALLS : int { BONUS_FIREBALL = 1, BONUS_KRAKEN, BONUS_BULLET, BONUS_NONE };
