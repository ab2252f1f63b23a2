#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"
#include "shooter/boosters/Boosters.h"

/// An amount of one resource: the currency of rewards, prices and analytics.
struct GameResource {
    static const GameResource NONE;

    /// Nothing for an unknown word, and for the words that only items may carry.
    static GameResourceType GetResourceType(std::string_view word);
    static GameResourceType GetResourceType(BOOSTERS booster);
    /// BOOSTER_COUNT for a resource that is no booster.
    static BOOSTERS GetInternalBoosterType(GameResourceType type);
    static std::string GetStringName(GameResourceType type);
    static std::string GetAnalyticsStringName(GameResourceType type);
    /// The slot that holds the resource, or None.
    static InventoryResourceType GetInventoryType(GameResourceType type);

    /// Credits the resource to the inventory.
    void Apply(bool toServer) const;
    void logEvent(const std::string& reason) const;

    bool operator==(const GameResource&) const = default;

    GameResourceType type = GameResourceType::Nothing;
    unsigned count = 0;
};

struct GameResourceSet {
    /// Replaces the items with those of [{"type": word, "count": n}, ...].
    void Load(const engine::Json& array);

    std::vector<GameResource> items;
};

struct GameRewardSet : GameResourceSet {
    void Apply() const;
    void logEvent(const std::string& reason) const;
};
