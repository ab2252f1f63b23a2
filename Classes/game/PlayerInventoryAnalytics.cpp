/*
 * Builds the string maps that describe gains, spending and purchases to analytics and passes them
 * through `send` to the SocialManager. Resource events go to the channel "all" and carry the level
 * in focus; purchases, posts and payments go to "dev_to_dev". The level depends on the current
 * scene, with "-1" where there is none to name.
 */
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/OfferContent.h"
#include "game/PlayerInventory.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

using Pairs = std::map<std::string, std::string>;

constexpr auto kNoLevel = "-1";

void send(const std::string& event, const Pairs& pairs, const std::string& channel) {
    SocialManager::getInstance()->logEventWithMapParam(event, pairs, channel);
}

// "fair2" gives 2; a prefix that is not in the list gives 0.
int fairNumber(const std::string& prefix) {
    constexpr std::array kFairs = {"fair1", "fair2", "fair3"};
    const auto found = std::ranges::find(kFairs, prefix);
    return found != kFairs.end() ? static_cast<int>(found - kFairs.begin()) + 1 : 0;
}

// Goes from the most specific source to the most general: the running game, the marker behind the
// level window on show, then the controller's current level. A source that has nothing to offer
// falls through to the next.
int levelInFocus() {
    if (GameController::isSceneReady(SCENE_TYPE::LEVEL)) {
        if (const ShooterGame* game = ShooterScene::getShooterGame()) return game->getLevelData().number;
    }
    if (const Window* offer = WindowController::getWindow("level_pop"); offer && offer->isShown()) {
        if (const LevelMarker* marker = offer->getUserData().get<LevelMarker>()) return marker->getLevel();
    }
    return GameController::getInstance()->currentLevel;
}

// Null means that the event carries no `purchaseType`. A resource without a case of its own,
// including one added later, is reported as "boosters".
const char* purchaseType(GameResourceType resource) {
    using enum GameResourceType;
    switch (resource) {
        case Coins:
        case Pearls: return "coins";
        case Lives: return "lives";
        case PaywallUnlock: return "unlocks";
        case FairTicket: return "tickets";
        case WinGuaranteed: return "win_guaranteed";
        case Nothing:
        case Turns:
        case UnlimitedLives:
        case Moves: return nullptr;
        default: return "boosters";
    }
}

}  // namespace

std::string PlayerInventory::GetLevelNameForAnalytics(int level) {
    const std::string& prefix = GameController::getInstance()->mapPrefix;
    // Level 7 is "7" without a map prefix and "1002007" on "fair2". The padding keeps fair and
    // level apart for levels up to 999.
    return prefix.empty() ? std::to_string(level) : format("1%03i%03i", fairNumber(prefix), level);
}

std::string PlayerInventory::getActualLevel() {
    if (!GameController::isCurrent(SCENE_TYPE::MAP) && !GameController::isCurrent(SCENE_TYPE::LEVEL)) return kNoLevel;
    return GetLevelNameForAnalytics(levelInFocus());
}

std::string PlayerInventory::getActualMaxLevel() {
    const LevelMarker* marker = LocationsController::getInstance()->getMaxAvailableLevelMarker("");
    if (!marker) return kNoLevel;
    // A blocker at level 40 gives "blocker40".
    return (marker->isBlocker() ? "blocker" : "") + std::to_string(marker->getLevel());
}

void PlayerInventory::logEventResource(const std::string& event, const std::string& name, int64_t count,
                                       const std::string& reason) {
    Pairs pairs = {{"level", getActualLevel()}, {"name", name}, {"count", std::to_string(count)}, {"reason", reason}};
    if (event == "Coins_get") {
        // With no current scene the locations are not asked for a marker.
        pairs["max_level"] = GameController::isCurrent(SCENE_TYPE::NONE) ? kNoLevel : getActualMaxLevel();
    }
    send(event, pairs, "all");
}

void PlayerInventory::logGain(InventoryResourceType type, const std::string& name, int64_t count,
                              const std::string& reason) {
    // Both comparisons rely on the order of the enumeration: currencies up to `Pearls`, then
    // bonuses and boosters up to `BoosterAim`. Where a new type is inserted decides how it is
    // reported.
    if (type > InventoryResourceType::BoosterAim) return;
    logEventResource(type <= InventoryResourceType::Pearls ? "Coins_get" : "Booster_get", name, count, reason);
}

void PlayerInventory::logEventInAppPurchase(GameResourceType resource, int count, GameResourceType priceResource,
                                            int price) {
    Pairs pairs = {{"name", GameResource::GetStringName(resource)},
                   {"count", std::to_string(count)},
                   {"price_name", GameResource::GetStringName(priceResource)},
                   {"price", std::to_string(price)}};
    if (const char* type = purchaseType(resource)) pairs["purchaseType"] = type;
    send("inAppPurchase", pairs, "dev_to_dev");
}

void PlayerInventory::logEventPost(const std::string& reason) {
    send("socialNetworkPost", {{"reason", reason}}, "dev_to_dev");
}

void PlayerInventory::logBankComplete(const BankItem& item, const std::string& transactionId) {
    // The price is the item's dollar price written as JSON text, hence the fixed currency code.
    send("Payment",
         {{"transactionId", transactionId},
          {"price", Json(item.priceUsd).dump()},
          {"name", item.productId},
          {"transactionCurrencyISOCode", "USD"}},
         "dev_to_dev");
}
