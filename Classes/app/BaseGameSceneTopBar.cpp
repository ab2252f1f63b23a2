/*
 * Keeps the top bar in step with the player's inventory. `initGlobalUI` takes the HUD out of the
 * scene's root and looks up its parts. `UpdateHUD` chooses the variant with or without pearls,
 * fits it to the screen and goes on to `onDataUpdate`, which refreshes the counters, the hearts
 * and the timer. A layout may lack the holder or the bar, so the methods check for them before
 * they draw.
 */
#include "Bank/WindowBank.h"
#include "Window/WindowController.h"
#include "app/AnimateText.h"
#include "app/BaseGameScene.h"
#include "data/GameTimersData.h"
#include "data/LocalizationData.h"
#include "game/PlayerInventory.h"

using namespace engine;

namespace {

constexpr auto kTopBarLayout = "Career_HUD";
constexpr auto kMenuPlace = "menu_place";
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;

struct Counter {
    const char* path;
    InventoryResourceType resource;
};

// Both `initGlobalUI` and `onDataUpdate` walk this table, so a row added here gets its animated
// text and its updates together.
constexpr Counter kCounters[] = {
    {"Button_addGold/label_goldCount", InventoryResourceType::Coins},
    {"Button_addPearls/label_pearlsCount", InventoryResourceType::Pearls},
};

// Hours appear only from 3600 seconds on: 3599 gives "59:59" and 3725 gives "01:02:05". A negative
// duration is clamped to "00:00", and one too large for an int to the largest int.
std::string clockText(int64_t duration) {
    const auto seconds = static_cast<int>(std::clamp<int64_t>(duration, 0, std::numeric_limits<int>::max()));
    const std::string minutes = format("%02d:%02d", seconds % kHour / kMinute, seconds % kMinute);
    return seconds < kHour ? minutes : format("%02d:", seconds / kHour) + minutes;
}

std::string livesTimerText() {
    PlayerInventory* inventory = PlayerInventory::getInstance();
    // Unlimited lives come first, so their countdown shows even when the lives are also full.
    if (inventory->isUnlimitedLivesActive())
        return clockText(GameTimersData::getInstance()->GetTimer(TIMER_UNLIMITED_LIVES));
    if (inventory->isResourceFullCharge(InventoryResourceType::Lives)) return LocalizationData::getLocStr("full_lives");
    // The remainder keeps this countdown within "mm:ss": 1500 gives "25:00".
    return clockText(inventory->getResource(InventoryResourceType::Lives)->timer % kHour);
}

}  // namespace

void BaseGameScene::initGlobalUI() {
    globalHud = root->getChildByName("global_hud");
    if (globalHud) {
        // `globalHud` holds a reference, which keeps the node alive once the root lets go of it.
        globalHud->removeFromParent(false);
        hudHolder = globalHud->getChildByName("hudHolder");
    }
    if (hudHolder) {
        topBar = hudHolder->getChildByName("top");
        // `onDataUpdate` later looks for an `AnimateText` at these same paths and skips a counter
        // that has none.
        for (const Counter& counter : kCounters) AnimateText::create(hudHolder->findNode<ui::Text>(counter.path));
    }
    // Created only along with `topBar`, which is why `UpdateHUD` may use the timeline after
    // checking the bar alone.
    if (topBar) hudTimeline = Timeline::runOn(hudHolder, kTopBarLayout);
    UpdateHUD(true);
}

void BaseGameScene::UpdateHUD(bool force) {
    const InventoryResource& pearls = *PlayerInventory::getInstance()->getResource(InventoryResourceType::Pearls);
    // Pearls marked as available keep their place in the bar even at an amount of zero.
    const HudMode mode = pearls.amount > 0 || pearls.available ? HudMode::WithPearls : HudMode::Simple;
    // The exchange stores the new mode before comparing, so `hudMode` follows the inventory even
    // when nothing is redrawn or there is no HUD.
    if (std::exchange(hudMode, mode) == mode && !force) return;
    if (!hudHolder) return;

    // The holder is stretched to the screen's width, and a width of zero is skipped because it
    // would divide by zero. Positions inside the holder are in its own units, hence the divisions
    // by the scale below: a holder 1000 wide on a 1500 by 1200 screen gets scale 1.5, and the bar
    // goes to y = 800.
    if (const float width = hudHolder->getContentSize().width; width > 0)
        hudHolder->setScale(visibleSize.width / width);
    if (topBar) {
        hudTimeline->play(mode == HudMode::Simple ? "simple" : "with_pearls", false);
        topBar->setVisible(topVisible);
        topBar->setPositionY(visibleSize.height / hudHolder->getScale());
    }
    // The menu is laid out for the design's height; on a taller screen it keeps to the middle.
    if (Node* menu = hudHolder->findNode(kMenuPlace))
        menu->setPositionY(visibleSize.height / hudHolder->getScale() / 2);
    onDataUpdate();
}

void BaseGameScene::showTopHud(bool show) {
    if (!hudHolder) return;
    // With `topVisibleWhenHidden` set, a request to hide leaves the bar visible. The result is
    // stored, so later calls of `UpdateHUD` keep to it.
    topVisible = show || topVisibleWhenHidden;
    UpdateHUD(true);
}

// The qualified call below yields the base name whatever an override returns. So a scene with a
// name of its own waits until it runs, while one that keeps the default name is refreshed before
// that too.
void BaseGameScene::onDataUpdate() {
    // The level scene is built and prepared before it runs.
    if (!isRunning() && getSceneName() != BaseGameScene::getSceneName()) return;

    if (topBar) {
        for (const Counter& counter : kCounters) {
            if (auto* text = topBar->findNode<AnimateText>(counter.path)) {
                text->setCount(PlayerInventory::getInstance()->getResAmount(counter.resource), animateCounters);
            }
        }
        updateLives();
    }
    onLivesTimerUpdate();
    WindowBank::getInstance()->update();
}

// Uses `topBar` unchecked, so the caller has to make sure that it exists. Unlimited lives swap the
// heart for the endless one and hide the count.
void BaseGameScene::updateLives() {
    const PlayerInventory* inventory = PlayerInventory::getInstance();
    const bool unlimited = inventory->isUnlimitedLivesActive();
    if (auto* count = topBar->findNode<ui::Text>("label_livesCount")) {
        count->setString(std::to_string(inventory->getResAmount(InventoryResourceType::Lives)));
        count->setVisible(!unlimited);
    }
    if (Node* heart = topBar->findNode("Button_addLives/heart")) heart->setVisible(!unlimited);
    if (Node* endlessHeart = topBar->findNode("Button_addLives/un_heart")) endlessHeart->setVisible(unlimited);
    if (auto* plus = topBar->findNode<ui::Button>("Button_addLives/btn_plus")) {
        // The plus works only while a life can be added: neither during unlimited lives nor at
        // full charge.
        plus->setEnabled(!unlimited && !inventory->isResourceFullCharge(InventoryResourceType::Lives));
    }
}

void BaseGameScene::onLivesTimerUpdate() {
    if (auto* timer = topBar ? topBar->findNode<ui::Text>("lbl_timer") : nullptr) timer->setString(livesTimerText());
}

void BaseGameScene::addLives() {
    if (WindowController::isEmpty()) Window::addLives();
}

void BaseGameScene::addPearls() { Window::addPearls(); }

void BaseGameScene::addGold() {
    if (!WindowController::isEmpty()) return;
    PlayerInventory* inventory = PlayerInventory::getInstance();
    // Both fields are set before the window opens, so that code run by the opening already finds
    // them.
    inventory->purchasePlace = inventory->purchaseSource = "bank";
    Window::addGold();
}
