#pragma once

#include <cmath>

#include "shooter/field/LevelData.h"

/// The pearls that a win is worth.
inline int pearlsEarned(const LevelData& level, int score, int stars) {
    const float forScore = std::trunc(static_cast<float>(score) * level.pearl_score_bonus);
    return static_cast<int>(forScore + static_cast<float>(stars) * level.pearl_star_bonus);
}
