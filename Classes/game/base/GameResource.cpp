/*
 * Translates resource types to and from words and booster indexes, finds their inventory slots,
 * and credits rewards to the player. Lookups by word and by type search one table, so a resource's
 * word and slot are set in a single row. A set is loaded from JSON into typed items, which are
 * then credited and logged in two separate calls. A type without a slot credits nothing.
 */
#include "game/base/GameResource.h"

#include "game/PlayerInventory.h"

using namespace engine;

namespace {

using Type = GameResourceType;
using Slot = InventoryResourceType;

// A row that names no slot describes a resource the inventory does not hold, such as turns.
struct Description {
    Type type;
    std::string_view word;
    Slot slot = Slot::None;
};

// Unlimited lives, fair tickets and moves have no row here, so describe returns null for them,
// GetStringName gives UNKNOWN_RESOURCE and GetInventoryType gives None.
constexpr Description kResources[] = {
    {Type::Nothing, "nothing"},
    {Type::Coins, "coins", Slot::Coins},
    {Type::Pearls, "pearls", Slot::Pearls},
    {Type::BonusOctopus, "bonus_octopus", Slot::BonusOctopus},
    {Type::BonusFireball, "bonus_fireball", Slot::BonusFireball},
    {Type::BonusRecolor, "bonus_recolor", Slot::BonusRecolor},
    {Type::BoosterPiranha, "booster_piranha", Slot::BoosterPiranha},
    {Type::BoosterTornado, "booster_tornado", Slot::BoosterTornado},
    {Type::BoosterBalls, "booster_balls", Slot::BoosterBalls},
    {Type::BoosterBomb, "booster_bomb", Slot::BoosterBomb},
    {Type::Lives, "lives", Slot::Lives},
    {Type::PaywallUnlock, "paywall_unlock"},
    {Type::MoreBubbles, "get_more_bubbles"},
    {Type::RecommendedBooster, "get_recommended_booster"},
    {Type::Turns, "turns"},
    {Type::BoosterThirdBall, "booster_thirdball", Slot::BoosterThirdBall},
    {Type::BoosterAim, "booster_aim", Slot::BoosterAim},
    {Type::WinGuaranteed, "win_guaranteed"},
};

// In the order of BOOSTERS.
constexpr std::array<Type, BOOSTER_COUNT> kBoosters = {Type::BoosterBalls,     Type::BoosterBomb,
                                                       Type::BoosterTornado,   Type::BoosterPiranha,
                                                       Type::BoosterThirdBall, Type::BoosterAim};

const Description* describe(Type type) {
    const auto found = std::ranges::find(kResources, type, &Description::type);
    return found != std::end(kResources) ? found : nullptr;
}

}  // namespace

const GameResource GameResource::NONE;

GameResourceType GameResource::GetResourceType(std::string_view word) {
    const auto found = std::ranges::find(kResources, word, &Description::word);
    // The recommended booster has a word only to be reported by.
    if (found == std::end(kResources) || found->type == Type::RecommendedBooster) return Type::Nothing;
    return found->type;
}

GameResourceType GameResource::GetResourceType(BOOSTERS booster) {
    // The bounds are tested before indexing, so BOOSTER_COUNT, the answer for a resource that is
    // no booster, maps back to Nothing.
    return booster >= 0 && booster < BOOSTER_COUNT ? kBoosters[booster] : Type::Nothing;
}

BOOSTERS GameResource::GetInternalBoosterType(GameResourceType type) {
    // A failed search stops at the array's end, whose distance from the start is BOOSTER_COUNT.
    // The index is right only while kBoosters keeps the order of BOOSTERS.
    return static_cast<BOOSTERS>(std::ranges::find(kBoosters, type) - kBoosters.begin());
}

std::string GameResource::GetStringName(GameResourceType type) {
    const Description* description = describe(type);
    return std::string(description ? description->word : "UNKNOWN_RESOURCE");
}

std::string GameResource::GetAnalyticsStringName(GameResourceType type) {
    if (type == Type::Nothing) return "none";
    if (type == Type::Coins) return "hard_currency";
    return describe(type) ? GetStringName(type) : "unknown";
}

InventoryResourceType GameResource::GetInventoryType(GameResourceType type) {
    const Description* description = describe(type);
    return description ? description->slot : Slot::None;
}

void GameResource::Apply(bool toServer) const {
    // The range test relies on the order of the enum, where the four types from PaywallUnlock to
    // Turns stand together. None of them has a slot, so the step below has nothing to credit for
    // them.
    const bool onlyEverAPurchase = type >= Type::PaywallUnlock && type <= Type::Turns;
    ENGINE_CHECK(!onlyEverAPurchase);
    if (const Slot slot = GetInventoryType(type); slot != Slot::None) {
        PlayerInventory::addRes(slot, static_cast<int>(count), false, toServer);
    }
}

void GameResource::logEvent(const std::string& reason) const {
    PlayerInventory::logGain(GetInventoryType(type), GetStringName(type), count, reason);
}

void GameResourceSet::Load(const Json& array) {
    items.clear();
    for (const Json& entry : array.elements()) {
        // Negative counts become 0 before the cast; -5 would otherwise turn into a huge unsigned
        // number. An entry with an unknown word stays in the list as Nothing.
        const auto count = static_cast<unsigned>(std::max(0, entry["count"].asInt()));
        items.push_back({GameResource::GetResourceType(entry["type"].asString()), count});
    }
}

void GameRewardSet::Apply() const {
    // Crediting does not log the gain; that takes a call to logEvent as well, unlike Item::apply,
    // which does both.
    for (const GameResource& item : items) item.Apply(true);
}

void GameRewardSet::logEvent(const std::string& reason) const {
    for (const GameResource& item : items) item.logEvent(reason);
}
