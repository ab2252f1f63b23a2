/*
 * Runs the show around a prize chest, from filled slots to prizes flying to their counters.
 * PrizeChest guards the order: close() starts the opening and locks the buttons, opened() unlocks
 * them, and requestHide() refuses, flies the prizes or hides, depending on three flags. Slots,
 * fireworks and buttons are found by name in the layout.
 */
#include "Window/PrizeFlight.h"

#include "Window/RewardFlight.h"
#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "game/ResourceNode.h"
#include "game/base/GameResource.h"
#include "map/Timelines.h"

using namespace engine;

namespace {

constexpr int kFireworks = 3;

// Each prize a tenth of a second after the one before.
constexpr float kPrizeStagger = 0.1f;
constexpr float kStartScale = 0.1f;
constexpr float kSlotFadeSeconds = 0.35f;
constexpr float kFlightEndSeconds = 1.7f;

// Fireworks count from 1, "salut_1" to "salut_3", while the prize slots count from 0.
Node* fireworks(Node& panel, int i) { return panel.require(format("salut_%i", i)); }

}  // namespace

void showPrizes(Node& chest, const EventItems& prizes, int slots) {
    for (int i = 0; i < slots; ++i) {
        Node* icon = chest.require(format("resource_%i", i))->require("res");
        // With five slots and three prizes, the icons of slots 3 and 4 are hidden. Prizes beyond
        // the last slot are not shown.
        const bool hasPrize = i < static_cast<int>(prizes.items.size());
        icon->setVisible(hasPrize);
        if (!hasPrize) continue;
        const Item& prize = *prizes.items[static_cast<size_t>(i)];
        playTimeline(icon, "res/popups/ResourceStarterPack", prize.getWord());
        icon->require<ui::Text>("count")->setString(
            ResourceNode::countText(prize.getGameResourceType(), static_cast<unsigned>(prize.getCount())));
    }
}

void hideCelebration(Node& panel) {
    panel.require("effect")->setVisible(false);
    for (int i = 1; i <= kFireworks; ++i) fireworks(panel, i)->setVisible(false);
}

void lightFireworks(Node& panel) {
    for (int i = 1; i <= kFireworks; ++i) {
        Node* sparks = fireworks(panel, i);
        sparks->setVisible(true);
        loopTimeline(sparks, "res/popups/effects/fair_comlete_effect", "animation0");
    }
}

void flyPrizes(Node& panel, Node& chest, const EventItems& prizes, int slots, std::function<void()> onLanded) {
    for (int i = 1; i <= kFireworks; ++i) {
        fireworks(panel, i)->stopAllActions();
        fireworks(panel, i)->setVisible(false);
    }
    Node* effect = panel.require("effect");
    effect->setVisible(true);
    playTimeline(effect, "res/popups/effects/complete_effect", "complete_effect");

    // Limits the flight to the slots that showPrizes() fills, as a prize without a slot has no
    // place to start from.
    const int flown = std::min(static_cast<int>(prizes.items.size()), slots);
    for (int i = 0; i < flown; ++i) {
        const Item& prize = *prizes.items[static_cast<size_t>(i)];
        const GameResourceType type = prize.getGameResourceType();
        Node* slot = chest.require(format("resource_%i", i));
        Node* from = slot->require("res");
        ResourceNode* flying = ResourceNode::create(type, static_cast<unsigned>(prize.getCount()));
        flying->setPosition(panel.convertToNodeSpace(from->convertToWorldSpace({})));
        flying->setVisible(false);
        flying->setOpacity(0);
        flying->setScale(kStartScale);
        // The copy hangs on the panel and not in the slot, so the slot's fading below does not
        // reach it.
        panel.addChild(flying);
        const float delay = kPrizeStagger * static_cast<float>(i + 1);
        const Vec2 target = RewardFlight::counterPosition(type, &panel);
        flying->runAction(
            act::sequence(act::delay(delay), act::show(), RewardFlight::toCounter(target, {}, RewardFlight::kBrisk)));
        slot->runAction(act::sequence(act::delay(delay), act::fadeOut(kSlotFadeSeconds)));
    }
    AudioData::playSnd("Award");
    // Three prizes start at 0.1, 0.2 and 0.3 seconds, and the end comes at 0.4 + 1.7 = 2.1. With
    // no prizes `onLanded` still runs, after 1.8 seconds, so a caller waiting for it is not left
    // hanging.
    const float total = kPrizeStagger * static_cast<float>(flown + 1) + kFlightEndSeconds;
    panel.runAction(act::sequence(act::delay(total), act::call(std::move(onLanded))));
}

// Begins the opening: requests to hide are refused from here until opened() is called. `reward` is
// kept for later, and decides whether the next request that gets through flies the prizes.
void PrizeChest::close(Node& panel, Node& chest, bool reward) {
    hideCelebration(panel);
    chest.setVisible(false);
    mayReward = reward;
    opening = true;
    enableButtons(panel, false);
}

void PrizeChest::opened(Node& panel) {
    opening = false;
    enableButtons(panel, true);
    lightFireworks(panel);
}

bool PrizeChest::requestHide(Node& panel, Node& chest, const EventItems& prizes, int slots,
                             std::function<bool()> hide) {
    if (opening) return false;
    // Reading the flag also clears it, so one close() leads to one flight at most.
    if (std::exchange(mayReward, false)) {
        if (!busy) {
            busy = true;
            // The callback holds `this`, so the PrizeChest must live until the flight is over.
            // What hide() returns is dropped there, because the request was already answered with
            // true.
            flyPrizes(panel, chest, prizes, slots, [this, hide = std::move(hide)] {
                busy = false;
                hide();
            });
        }
        return true;
    }
    // Refused while prizes are in the air. `hide` is still whole here, as it is moved from only in
    // the branch that has returned.
    return !busy && hide();
}

void PrizeChest::enableButtons(Node& panel, bool enabled) {
    for (const char* name : {"Panel_holder/Button_claim", "Button_closePopUp"}) {
        // A button that the panel lacks is passed over, so layouts with just one of the two work
        // as well.
        if (auto* button = panel.findNode<ui::Button>(name)) button->setEnabled(enabled);
    }
}
