/*
 * Splits a purchase into steps that share one amount and currency. pay() does not check the
 * balance itself, so isAffordable() has to be asked first.
 */
#include "Window/Price.h"

#include "Bank/WindowBank.h"
#include "game/PlayerInventory.h"
#include "game/base/Item.h"

Price Price::ofOffer(const std::vector<Item>& items) { return {items.empty() ? 0 : items.front().getCount()}; }

void Price::openBankFor(const std::string& purchase) { WindowBank::open(purchase); }

bool Price::isAffordable() const {
    return PlayerInventory::getInstance()->getResAmount(GameResource::GetInventoryType(currency)) >= amount;
}

void Price::pay() const { PlayerInventory::addRes(GameResource::GetInventoryType(currency), -amount, false, true); }

void Price::logSpent(const std::string& reason) const {
    // The event keeps this name for pearls as well; the currency's name beside it tells them
    // apart.
    PlayerInventory::logEventResource("Coins_spent", GameResource::GetStringName(currency), amount, reason);
}

void Price::logPurchase(GameResourceType bought, int count) const {
    PlayerInventory::logEventInAppPurchase(bought, count, currency, amount);
}
