#pragma once

#include <string>
#include <vector>

#include "game/base/ResourceTypes.h"

class Item;

/// What a popup asks for something, and the steps of paying it.
struct Price {
    /// An offer costs the count of its first price item in coins, and nothing without one.
    static Price ofOffer(const std::vector<Item>& items);
    /// Opens the bank, and notes what the player was short of.
    static void openBankFor(const std::string& purchase);

    bool isAffordable() const;
    void pay() const;
    void logSpent(const std::string& reason) const;
    void logPurchase(GameResourceType bought, int count = 1) const;

    int amount = 0;
    GameResourceType currency = GameResourceType::Coins;
};
