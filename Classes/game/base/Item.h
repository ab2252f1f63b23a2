#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"

/// A resource word with a count, as offers, gifts and events name their prices and rewards. An unknown word is
/// harmless: such an item credits and logs nothing.
class Item {
public:
    virtual ~Item() = default;

    /// Reads {"t": word, "c": count}. A count that is not an integer is left out and logged.
    virtual void load(const engine::Json& json);
    /// The same for a price, which a count that is not an integer makes the highest, never free.
    void loadPrice(const engine::Json& json);
    /// Refuses an unknown word and leaves the item as it was.
    bool load(const std::string& newWord, int newCount);
    virtual engine::Json getJson() const;
    virtual std::unique_ptr<Item> clone() const;

    /// Credits the item (a negative count takes it away), saves the inventory and logs the gain.
    void apply(const std::string& reason, bool isPurchase) const;
    void logEvent(const std::string& reason) const;

    const std::string& getWord() const { return word; }
    int getCount() const { return count; }
    InventoryResourceType getResourceType() const;
    GameResourceType getGameResourceType() const;

    static constexpr int kMaxCount = 1'000'000;

private:
    static constexpr auto kSource = "offer content";

    std::string word;
    int count = 0;
};

/// An item that belongs to one map. The map does not change what is credited.
class MapItem final : public Item {
public:
    using Item::load;
    void load(const engine::Json& json) override;
    engine::Json getJson() const override;
    std::unique_ptr<Item> clone() const override;

    const std::string& getMap() const { return map; }

private:
    std::string map;
};
