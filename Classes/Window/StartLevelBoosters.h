// The boosters of the start popup. Arming one takes it into the level, and it is the level that spends it.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/base/ResourceTypes.h"
#include "shooter/boosters/Boosters.h"

/// One booster of the list. It is the user data of the popup that sells it.
class StartLevelBoosterSlot final : public engine::Ref {
public:
    /// Layouts and the configuration count the boosters from 1.
    static int numberOf(BOOSTERS booster) { return booster + 1; }

    StartLevelBoosterSlot(BOOSTERS booster, engine::Node* node);

    BOOSTERS getBooster() const { return booster; }
    int getNumber() const { return numberOf(booster); }
    InventoryResourceType getResourceType() const;
    std::string getNameBooster() const;
    std::string getIconName() const;
    engine::Node* getNode() const { return node; }
    engine::ui::Widget* getButton() const { return button; }

    int getCount() const { return count; }
    void showCount(int value);
    bool isArmed() const { return armed; }
    void setArmed(bool value);
    /// A booster that the player has not met yet is not shown.
    void setEnable(bool enabled) { button->setVisible(enabled); }
    void setTouchEnable(bool enabled) { button->setTouchEnabled(enabled); }

private:
    BOOSTERS booster;
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::ui::Widget> button;
    int count = 0;
    bool armed = false;
};

/// The piranha's button beside the list. Without a piranha in stock it shows the price of one, in pearls.
class BoosterPiranha final {
public:
    explicit BoosterPiranha(engine::Node* button);

    engine::Node* getButton() const { return button; }
    bool isArmed() const { return armed; }
    void setArmed(bool value);
    /// Shows the stock, and beckons when the pearls pay for a piranha.
    void refresh();
    /// Toggles a piranha that the player owns, or buys and arms one.
    void choose();

private:
    void buy();
    void showCount(int value);

    engine::RefPtr<engine::Node> button;
    int count = 0;
    bool armed = false;
};
