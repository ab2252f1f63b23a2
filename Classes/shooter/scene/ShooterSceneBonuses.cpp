// The bonus buttons, the boosters that come with an attempt, and the piranha button.
#include "Window/WindowController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "game/PlayerInventory.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/boosters/PiranhaAquarium.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/BonusSlots.h"
#include "shooter/scene/ShooterScene.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

constexpr auto kSlotNormal = "bottom_button_normal.png";
constexpr auto kSlotLocked = "bottom_button_locked.png";
constexpr auto kSlotActive = "bottom_button_active.png";
constexpr Color3B kSlotGrey{76, 76, 76};

// The hint can start with 1 to 10 shots left. A count of 11 ends it, for instance when extra shots
// arrive.
constexpr int kHintFromShotsLeft = 10;
constexpr int kHintPulseTag = 2;
constexpr float kButtonScale = 0.8f;

constexpr auto kChosenBeforeLevel = "window_start_level";

// Slots count from 0 here and index kBonusSlots directly, without a range check. Layout names and
// the buy window count from 1, hence the slot + 1 in the code below.
int stockOf(int slot) { return PlayerInventory::getInstance()->getResAmount(kBonusSlots[slot].stock); }

ui::Button* plusButton(const Node* slotBack, int slot) {
    return slotBack->require<ui::Button>(format("Button_plus_%i", slot + 1));
}

}  // namespace

ui::Button* ShooterScene::bonusButton(int slot) const {
    return view.bonusBacks[slot]->require<ui::Button>(format("Button_bonus%i", slot + 1));
}

void ShooterScene::updateBonusPanel() {
    if (!game) return;
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        const InventoryResource* resource = PlayerInventory::getInstance()->getResource(kBonusSlots[slot].stock);
        if (resource && resource->available) game->unlockBonus(slot);
    }
    // The order matters: this call shows every child of an unlocked slot, count and plus button
    // alike, and puts back the plain picture. updateBonusStates then hides one of the two again
    // and restores the active picture.
    showBonusAvailability(levelData());
    updateBonusStates(0);
}

void ShooterScene::showBonusAvailability(const LevelData& data) {
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        Sprite* back = view.bonusBacks[slot];
        back->setImage(data.bonuses[slot] ? kSlotNormal : kSlotLocked);
        stopBonusTutorial(slot);
        for (Node* child : back->getChildren()) child->setVisible(data.bonuses[slot]);
    }
    // A locked recolour slot ends here and keeps the colour and the enabled state it had. In a
    // boss level an unlocked one stays in view, but grey and with both buttons disabled.
    if (!data.bonuses[kRecolorSlot]) return;

    const bool usable = data.mode != LevelMode::Boss;
    view.bonusBacks[kRecolorSlot]->setColor(usable ? kWhite : kSlotGrey);
    bonusButton(kRecolorSlot)->setEnabled(usable);
    plusButton(view.bonusBacks[kRecolorSlot], kRecolorSlot)->setEnabled(usable);
}

// Callers that do not know the shots left pass 0, which neither starts nor ends the hint.
void ShooterScene::updateBonusStates(int shotsLeft) {
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        levelData().bonuses[slot] ? showBonusStock(slot) : stopBonusTutorial(slot);
    }
    updateBonusHint(shotsLeft);
}

// Shows either the count or the plus button, never both: a stock of 2 gives "2" and no plus, a
// stock of 0 hides the number and offers the purchase.
void ShooterScene::showBonusStock(int slot) {
    Sprite* back = view.bonusBacks[slot];
    const int stock = stockOf(slot);
    auto* count = back->require<ui::Text>("lbl_count");
    count->setString(std::to_string(stock));
    count->setVisible(stock > 0);
    plusButton(back, slot)->setVisible(stock <= 0);

    const BulletData shot = BulletData::bonus(kBonusSlots[slot].shot);
    // Recolouring loads no bullet, so that slot counts as in use while its controls are visible.
    // The other slots count as in use while the game holds a bullet of their type and colour. Call
    // this after changing either, or the picture shows the state before the change.
    const bool inUse =
        slot == kRecolorSlot ? view.bonusControls->isVisible() : game->findBullet(shot.type, shot.color).exists();
    back->setImage(inUse ? kSlotActive : kSlotNormal);
}

// When shots run short, one bonus that the player owns offers itself.
void ShooterScene::updateBonusHint(int shotsLeft) {
    // A finished game ends the hint whatever count is passed, even 0.
    const bool needless = game->isGameComplete() || shotsLeft > kHintFromShotsLeft;
    std::vector<Node*> candidates;
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        if (!levelData().bonuses[slot]) continue;
        ui::Button* button = bonusButton(slot);
        if (needless) {
            // Only the hint's own action is stopped, by its tag. It may stop in mid-swell, so the
            // resting scale has to be set again.
            button->stopActionByTag(kHintPulseTag);
            button->setScale(kButtonScale);
        } else if (shotsLeft > 0 && stockOf(slot) > 0 && button->isEnabled()) {
            candidates.push_back(button);
        }
    }
    const auto pulses = [](const Node* button) { return button->getActionByTag(kHintPulseTag) != nullptr; };
    // A pulse that already runs on a candidate goes on, so repeated events neither restart it nor
    // add a second one beside it.
    if (candidates.empty() || std::ranges::any_of(candidates, pulses)) return;

    // The list is not empty here, so the upper bound is at least 0; three candidates give an index
    // from 0 to 2.
    Node* chosen = candidates[random::range(0, static_cast<int>(candidates.size()) - 1)];
    // The growth is relative: from the resting 0.8 the button swells to 0.88 and comes back, one
    // second each way.
    chosen->runAction(act::forever(act::thereAndBack(act::scaleBy(1, 1.1f))), kHintPulseTag);
}

// A tap on a bonus that is already loaded takes it back, a tap on another one replaces the current
// bonus, and a tap without stock leads to the purchase window. The current bonus is disarmed
// before the stock is checked, so it is put away even when the tap ends in that window.
void ShooterScene::chargeBonusShot(int slot) {
    stopBonusTutorial(slot);
    const BulletData own = BulletData::bonus(kBonusSlots[slot].shot);
    const BulletData current = game->getBulletByIndex(0);
    // Read before disarmBonuses, because the check below asks what was loaded at the moment of the
    // tap.
    const bool wasLoaded = game->findBullet(own.type, own.color).exists();
    if (current.isBonus()) {
        game->disarmBonuses();
        // With a BONUS_BULLET in front and stock in the tapped slot, the tap ends with that
        // bullet's animation and nothing new is charged.
        if (current.bonusKind() == BONUS_BULLET && stockOf(slot) > 0) return game->showAnimationBullet(current);
        if (wasLoaded) return;  // the tap only took it back
    }
    if (stockOf(slot) <= 0) {
        AudioData::playSnd("ButtonClick");
        return showBuyBonus(slot + 1);
    }
    AudioData::playSnd("LevelBoostBubbleActivation");
    game->chargeBonus(own.bonusKind());
    // Comes after the charging, so that the bullet lookup in showBonusStock can find the new shot
    // and mark the slot active.
    showBonusStock(slot);
}

// The stock is checked first, so an empty slot offers the purchase even when no shots are left.
// With stock but without a shot or a bottom ball, the tap does nothing and makes no sound.
void ShooterScene::bonus3() {
    stopBonusTutorial(kRecolorSlot);
    if (stockOf(kRecolorSlot) <= 0) {
        AudioData::playSnd("ButtonClick");
        return showBuyBonus(kRecolorSlot + 1);
    }
    if (game->getShotsLeft() <= 0) return;
    // The member is overwritten even when no ball is found, so a target from an earlier tap does
    // not survive a failed one.
    recolourTarget = game->getBottomBall();
    if (!recolourTarget) return;
    AudioData::playSnd("LevelBoostBubbleActivation");
    showRecolorDialog(true);
    showBonusStock(kRecolorSlot);
}

void ShooterScene::showBuyBonus(int slot) { WindowController::create("buy_bonus_pop", false, slot); }

void ShooterScene::startBonusTutorial(int slot) {
    Node* back = view.bonusBacks.at(slot);
    TutorialController* pointer = TutorialController::getInstance();
    pointer->showHighlight(root, back->getBoundingBox().center(), format("bonus%i", slot + 1));
    // The level sets it up under its brief and intro: it waits unseen, as a scripted step does, until play starts.
    if (!game->isGamePhysicActive()) pointer->waitForStart();
    animateBonusTutorial(back);
}

void ShooterScene::animateBonusTutorial(Node* node) {
    // Three pulses of 1.2 seconds and a rest of 10 make a cycle of 13.6 seconds. It runs on the
    // slot's back, while the shots hint runs on the button inside, so either can be stopped
    // without the other.
    Action* pulse = act::sequence(act::scaleTo(0.6f, 1.2f), act::scaleTo(0.6f, 1));
    node->runAction(act::forever(act::sequence(act::repeat(pulse, 3), act::delay(10))));
}

void ShooterScene::stopBonusTutorial(int slot) {
    view.bonusBacks[slot]->stopAllActions();
    // The pulse may be cut off while the slot is enlarged, up to 1.2, so the scale is set back by
    // hand.
    view.bonusBacks[slot]->setScale(1);
}

// The list replaces the earlier choice, since the behaviour is reset first; an empty list leaves
// no booster active. The piranha is not logged here because setBoosterPiranha logs its use.
void ShooterScene::setBoosters(const std::vector<BOOSTERS>& boosters) {
    BoosterBehaviour* behaviour = game->getBoosterBehaviour();
    behaviour->reset();
    for (BOOSTERS booster : boosters) {
        behaviour->setActive(booster, true);
        if (booster != BOOSTER_PIRANHA) logUseBooster(GameResource::GetResourceType(booster), kChosenBeforeLevel);
    }
}

void ShooterScene::logUseBooster(GameResourceType booster, const char* place) const {
    SocialManager::getInstance()->logEventWithMapParam(
        "Booster_Use",
        {{"level", PlayerInventory::GetLevelNameForAnalytics(levelData().number)},
         {"name", GameResource::GetStringName(booster)},
         {"place", place},
         {"easy", levelData().easy ? "true" : "false"}},
        "all");
}

// Has to run before showAquarium and setBoosterPiranha, which use view.aquarium without a null
// check.
void ShooterScene::initPiranha() {
    Node* place = view.bottom->require("bonus_piranha");
    place->setVisible(true);
    view.aquarium = PiranhaAquarium::create(place);
    view.aquarium->showAnimations();
}

void ShooterScene::showAquarium(bool shown) {
    view.aquarium->setVisible(shown);
    shown ? view.aquarium->showAnimations() : view.aquarium->hideAnimations();
}

// Puts the button into one of three states: armed (use), on offer with its plus sign (available
// but not used), or disabled. Arming takes one piranha from the stock without looking at the
// amount, so the caller has to know that there is one.
void ShooterScene::setBoosterPiranha(bool available, bool use) {
    if (!game) return;
    if (use) {
        PlayerInventory::addRes(InventoryResourceType::BoosterPiranha, -1, false, true);
        logUseBooster(GameResourceType::BoosterPiranha, kChosenBeforeLevel);
        game->addSpentResource(GameResourceType::BoosterPiranha);
    }
    game->getBoosterBehaviour()->setPiranhaEnabled(use);

    // Once armed, the button turns invisible and serves as the aquarium's touch area.
    auto* button = view.backHolder->require<ui::Button>("Button_piranha");
    button->setOpacity(use ? 0 : 255);
    button->setEnabled(use || available);
    view.backHolder->require("Button_plus_4")->setVisible(available && !use);
    showAquarium(use);
    view.aquarium->reset();
}

// A charged piranha is released. Otherwise the tap arms one from the stock, offers a purchase when
// the stock is empty, or just plays the happy animation when the booster is unavailable or is
// armed and still charging.
void ShooterScene::piranha() {
    BoosterBehaviour* behaviour = game->getBoosterBehaviour();
    if (behaviour->isPiranhaCharged()) {
        // Taps while the piranha is acting still reach applyPiranha but are not logged as another
        // use.
        if (!behaviour->isPiranhaActing()) logUseBooster(GameResourceType::BoosterPiranha);
        return behaviour->applyPiranha();
    }
    const InventoryResource* stock = PlayerInventory::getInstance()->getResource(InventoryResourceType::BoosterPiranha);
    if (!ENGINE_CHECK(stock)) return;
    if (!stock->available || behaviour->isPiranhaEnabled()) {
        view.aquarium->playHappyAnim();
    } else if (stock->amount > 0) {
        setBoosterPiranha(true, true);
    } else {
        offerPiranha();
    }
}

void ShooterScene::offerPiranha() {
    const int price = GameData::getInstance()->getIntParam("piranha_price");
    // A balance equal to the price is enough. Nothing is paid here: the confirmation window opens,
    // and the click event below is logged only when pearls are short.
    if (PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Pearls) >= price) {
        WindowController::create("buy_piranha_confirm", true);
        return;
    }
    addPearls();
    PlayerInventory::logEventBuyResource("Buy_Booster_Click", GameResourceType::BoosterPiranha,
                                         GameResourceType::Pearls, price);
}

void ShooterScene::onPiranhaUpdate(const PiranhaDesc& state) {
    // An update that comes when the piranha is not enabled hides the aquarium instead of filling
    // it.
    game->isPiranhaEnabled() ? view.aquarium->updateData(state) : showAquarium(false);
}

void ShooterScene::onPiranhaReset(const PiranhaDesc& state) {
    game->isPiranhaEnabled() ? view.aquarium->resetBonus(state) : showAquarium(false);
}
