/*
 * Reads, writes and credits items, each a resource word with a count. The word is kept as text,
 * and meaningOf turns it into a slot and a type whenever they are asked for. Loading from JSON
 * bounds the count, while the overload with a word and a count takes it as given. MapItem adds a
 * map to loading, saving and cloning and inherits the crediting.
 */
#include "game/base/Item.h"

#include "game/PlayerInventory.h"

using namespace engine;

namespace {

struct Meaning {
    InventoryResourceType slot;
    GameResourceType type;
};

constexpr Meaning kMoves{InventoryResourceType::None, GameResourceType::Moves};

/// Items know every reward that the inventory holds, and three words of their own.
std::optional<Meaning> meaningOf(const std::string& word) {
    if (word == "unlimited_lives")
        return Meaning{InventoryResourceType::UnlimitedLives, GameResourceType::UnlimitedLives};
    if (word == "ticket_fair3") return Meaning{InventoryResourceType::FairTicket, GameResourceType::FairTicket};
    if (word == "moves") return kMoves;

    const GameResourceType type = GameResource::GetResourceType(word);
    const InventoryResourceType slot = GameResource::GetInventoryType(type);
    // A word that has a row but no slot, such as "turns", counts as unknown here. Moves have no
    // slot either, which is why they are answered above.
    if (slot == InventoryResourceType::None) return std::nullopt;
    return Meaning{slot, type};
}

}  // namespace

void Item::load(const Json& json) {
    word = json["t"].asString(word);
    // A price or reward read from data is never negative: that would pay for a purchase, or take for a gift.
    if (const std::optional<int> written = integerMember(json, "c", kSource)) {
        count = held(*written, 0, kMaxCount, kSource, "c");
    }
}

void Item::loadPrice(const Json& json) {
    load(json);
    // A price written as the string "50" is present but no integer, so it becomes 1,000,000. A
    // missing count is not raised.
    if (json.has("c") && !json["c"].isInt64()) count = kMaxCount;
}

bool Item::load(const std::string& newWord, int newCount) {
    if (!meaningOf(newWord)) return false;
    word = newWord;
    count = newCount;
    return true;
}

Json Item::getJson() const {
    Json json = Json::object();
    if (!word.empty()) json.set("t", word);
    // A negative count, which the overload above accepts, is not written.
    if (count >= 0) json.set("c", count);
    return json;
}

std::unique_ptr<Item> Item::clone() const { return std::make_unique<Item>(*this); }

void Item::apply(const std::string& reason, bool isPurchase) const {
    // Moves stop here too, so applying them changes no inventory and logs nothing.
    if (getResourceType() == InventoryResourceType::None) return;
    PlayerInventory::addRes(getResourceType(), count, isPurchase, true);
    logEvent(reason);
}

void Item::logEvent(const std::string& reason) const {
    PlayerInventory::logGain(getResourceType(), word, count, reason);
}

InventoryResourceType Item::getResourceType() const { return meaningOf(word).value_or(kMoves).slot; }

// An unknown word falls back to kMoves, so its type reads as Moves and not as Nothing.
GameResourceType Item::getGameResourceType() const { return meaningOf(word).value_or(kMoves).type; }

void MapItem::load(const Json& json) {
    Item::load(json);
    map = json["m"].asString(map);
}

Json MapItem::getJson() const {
    Json json = Item::getJson();
    if (!map.empty()) json.set("m", map);
    return json;
}

// Without this override, a clone made through an Item pointer would lose the map.
std::unique_ptr<Item> MapItem::clone() const { return std::make_unique<MapItem>(*this); }
