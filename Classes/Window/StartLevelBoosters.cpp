/*
 * Draws the booster buttons of the start popup and keeps their armed state. A slot is a plain
 * view: its count and armed flag come from outside through `showCount` and `setArmed`. The piranha
 * button reads its own stock and price, and `choose` runs its whole course: buy if none is owned,
 * toggle, then redraw through `refresh`.
 */
#include "Window/StartLevelBoosters.h"

#include "Window/Price.h"
#include "Window/Window.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "game/PlayerInventory.h"

using namespace engine;

namespace {

// `name` is what `getIconName` hands out; `scale` is applied to the slot's own picture, which is a
// different image chosen by number.
struct Icon {
    const char* name;
    float scale;
};

/// By BOOSTERS; the piranha has no slot.
constexpr std::array<Icon, BOOSTER_COUNT> kIcons{{{"ico_bonus_add_balls", 0.6f},
                                                  {"ico_bonus_bomb", 0.8f},
                                                  {"ico_bonus_tornado", 0.8f},
                                                  {"", 1},
                                                  {"ico_bonus_third_ball", 0.65f},
                                                  {"ico_bonus_aim", 0.65f}}};

constexpr float kPiranhaScale = 0.9f;
constexpr float kBeckonScale = 1.1f;
constexpr float kBeckonSeconds = 1;

// Read from the game data at each call, so nothing here holds an old price.
Price piranhaPrice() { return {GameData::getInstance()->getIntParam("piranha_price"), GameResourceType::Pearls}; }

int piranhasOwned() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::BoosterPiranha); }

}  // namespace

// `booster` indexes `kIcons` directly, so it must be below `BOOSTER_COUNT`. `getNumber` adds 1:
// the booster with value 0 loads "ico_booster_1.png".
StartLevelBoosterSlot::StartLevelBoosterSlot(BOOSTERS booster, Node* node)
    : booster(booster), node(node), button(node->require<ui::Widget>("Button_booster")) {
    // Touches also go on to what lies beneath the button, so a drag that starts on it can still
    // reach a list behind.
    button->setSwallowTouches(false);
    auto* icon = button->require<Sprite>("ico");
    icon->setImage(format("ico_booster_%i.png", getNumber()));
    icon->setScale(kIcons[booster].scale);
    // This node is optional, hence `findNode` with a test; the nodes fetched with `require` are
    // expected in the layout.
    if (Node* caption = button->findNode("ico_counter")) caption->setVisible(false);
}

InventoryResourceType StartLevelBoosterSlot::getResourceType() const {
    return PlayerInventory::getBoosterResourceTypeByIndex(getNumber());
}

std::string StartLevelBoosterSlot::getNameBooster() const {
    return GameResource::GetStringName(GameResource::GetResourceType(booster));
}

std::string StartLevelBoosterSlot::getIconName() const { return kIcons[booster].name; }

// At zero the badge turns into a plus and its digits are hidden.
void StartLevelBoosterSlot::showCount(int value) {
    count = value;
    auto* counter = button->require<Sprite>("counter");
    counter->setImage(count != 0 ? "btn_orange.png" : "btn_plus.png");
    auto* text = counter->require<ui::Text>("count");
    text->setString(std::to_string(count));
    text->setVisible(count != 0);
}

// The counter badge and the armed mark replace each other; the count itself is kept for when the
// slot is disarmed.
void StartLevelBoosterSlot::setArmed(bool value) {
    armed = value;
    button->require("counter")->setVisible(!armed);
    button->require("armed")->setVisible(armed);
}

BoosterPiranha::BoosterPiranha(Node* button) : button(button) {
    button->require<ui::Text>("counter_panel/piranha_price")->setString(std::to_string(piranhaPrice().amount));
}

void BoosterPiranha::setArmed(bool value) {
    armed = value;
    showCount(count);
}

// One of three looks results: the counter when owned and not armed, the check mark when owned and
// armed, the price panel when none is owned, whatever `armed` says. `setArmed` calls this with the
// present count just to redraw.
void BoosterPiranha::showCount(int value) {
    count = value;
    const bool owned = count > 0;
    button->require<ui::Text>("counter/count")->setString(std::to_string(count));
    button->require("counter")->setVisible(owned && !armed);
    button->require("chekmark_base")->setVisible(owned && armed);
    button->require("chekmark_chek1")->setVisible(owned && armed);
    button->require("counter_panel")->setVisible(!owned);
}

void BoosterPiranha::refresh() {
    // Stopping the pulse can leave the scale anywhere along its way. As `scaleBy` is relative, the
    // scale is set back first; it then swings between 0.9 and 0.99 without drifting.
    button->stopAllActions();
    button->setScale(kPiranhaScale);
    showCount(piranhasOwned());
    if (count == 0 && piranhaPrice().isAffordable()) {
        button->runAction(act::forever(act::thereAndBack(act::scaleBy(kBeckonSeconds, kBeckonScale))));
    }
}

void BoosterPiranha::choose() {
    // Asks the inventory and not the cached `count`. With none owned and too few pearls, the
    // pearls popup opens and nothing else changes; otherwise a purchase brings the stock to one
    // and the toggle below follows in the same click.
    if (piranhasOwned() == 0) {
        if (!piranhaPrice().isAffordable()) return Window::addPearls();
        buy();
    }
    AudioData::playSnd("piranhaChoose");
    armed = !armed;
    refresh();
}

// Does not check the price itself; `choose` has done so. One `Price` is held throughout, so the
// amount paid is the amount logged.
void BoosterPiranha::buy() {
    constexpr auto kReason = "booster_buy";
    const Price price = piranhaPrice();
    price.pay();
    price.logSpent(kReason);
    PlayerInventory::addRes(InventoryResourceType::BoosterPiranha, 1, false, true);
    PlayerInventory::logEventResource("Booster_get", GameResource::GetStringName(GameResourceType::BoosterPiranha), 1,
                                      kReason);
    price.logPurchase(GameResourceType::BoosterPiranha);
}
