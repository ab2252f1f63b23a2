#pragma once

#include <array>

#include "game/base/ResourceTypes.h"
#include "shooter/BallTypes.h"
#include "shooter/field/LevelData.h"

/// One of the three bonus buttons below the field: the stock that it spends and the shot that it loads.
struct BonusSlot {
    InventoryResourceType stock;
    BONUS_BALLS shot;
};

inline constexpr std::array<BonusSlot, LevelData::kBonusSlots> kBonusSlots{{
    {InventoryResourceType::BonusFireball, BONUS_FIREBALL},
    {InventoryResourceType::BonusOctopus, BONUS_KRAKEN},
    {InventoryResourceType::BonusRecolor, BONUS_NONE},
}};

/// The slot that opens the recolour dialog instead of loading a shot.
inline constexpr int kRecolorSlot = 2;
