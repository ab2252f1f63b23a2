/*
 * Prepares a level before it is played: shows its goal, stars, friends and boosters, lets the
 * player arm boosters, and starts or restarts the level with them. The level comes from a map
 * marker held as the popup's user data. What is armed lives in the booster slots, which are made
 * by build, reset by update and read again on closing. The play button only sets playChosen and
 * dismisses the popup; onClose then enters the level, restarts it or returns to the map. That flag
 * also keeps update from disarming the slots meanwhile.
 */
#include "Window/WindowStartLevel.h"

#include "Window/FriendsBoard.h"
#include "Window/LevelTexts.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/LevelMarker.h"
#include "quests/DailyQuestController.h"
#include "shooter/field/LevelFile.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr float kLongScreenScale = 1.2f;
constexpr int kStars = 3;
constexpr int kModePictures = 4;
// Room between a booster and the frame of the highlight around it.
constexpr float kHighlightMargin = 24;
constexpr std::array kListedBoosters{BOOSTER_BALLS, BOOSTER_BOMB, BOOSTER_TORNADO, BOOSTER_THIRD_BALL, BOOSTER_AIM};

const std::string& mapPrefix() { return GameController::getInstance()->mapPrefix; }

InventoryResource& stockOf(InventoryResourceType type) { return *PlayerInventory::getInstance()->getResource(type); }

/// A few beats, a rest, and again.
void pulseQuestItem(Node* slot) {
    constexpr float kRestScale = 0.7f;
    constexpr float kBeatScale = 1.15f;
    constexpr float kBeatSeconds = 0.5f;
    // Each round starts from the same scale. The chain renews itself: after the beats and a rest
    // of 0.6 to 2.4 seconds the callback calls this function again, until the slot's actions are
    // stopped.
    slot->setScale(kRestScale);
    Action* beats = act::repeat(act::thereAndBack(act::scaleBy(kBeatSeconds, kBeatScale)), random::range(1, 3));
    slot->runAction(
        act::sequence(beats, act::callAfter(2 * random::real(0.3f, 1.2f), [slot] { pulseQuestItem(slot); })));
}

}  // namespace

WindowStartLevel::WindowStartLevel(bool showAtOnce) : Window("level_pop", showAtOnce) {
    setLayout("res/popups/StartLevelWnd");
    additionalScale = kLongScreenScale;
    sourceTag = "window_start_level";
    loopsTimeline = false;
    onButton("playLevel", [this] { playLevel(); });
    onButton("FBconnect", [this] {
        if (!isCovered()) FBconnect();
    });
    onButton("booster4", [this] {
        if (!isCovered()) piranha->choose();
    });
    onButton("booster", [this](Node* sender) {
        // One handler serves all the listed boosters, so the sender tells which slot was tapped. A
        // tap that was really a drag of the list is ignored, so that scrolling arms nothing.
        const auto slot = std::ranges::find(slots, sender, [](const auto& each) -> Node* { return each->getButton(); });
        if (slot != slots.end() && !isCovered() && !BoosterList::wasDragged(*(*slot)->getButton()))
            chooseBooster(*slot);
    });
    inventoryListener = events().listen("update_data", [this] { onInventoryChanged(); });
}

const LevelMarker* WindowStartLevel::marker() const { return getUserData().get<LevelMarker>(); }

int WindowStartLevel::level() const { return marker() ? marker()->getLevel() : 0; }

// A popup that only waits its turn does not count: it would wait for ever.
bool WindowStartLevel::isCovered() const {
    // Walks the list from its end to find the topmost popup that is shown. If that is another
    // popup, this one is covered; if none is shown, it is not.
    const auto& windows = WindowController::getWindows();
    const auto top = std::find_if(windows.rbegin(), windows.rend(), [](const Window* each) { return each->isShown(); });
    return top != windows.rend() && top->get() != this;
}

// Gives the zero vector when there is no panel yet or no node of that name, so a zero result can
// mean that nothing was found.
Vec2 WindowStartLevel::centreOf(std::string_view name) const {
    const Node* node = panel ? panel->findNode(name) : nullptr;
    return node ? node->convertToWorldSpace(node->getContentSize().center()) : Vec2();
}

StartLevelBoosterSlot* WindowStartLevel::findBoosterSlot(int number) const {
    const auto found = std::ranges::find(slots, number, [](const auto& slot) { return slot->getNumber(); });
    return found != slots.end() ? found->get() : nullptr;
}

void WindowStartLevel::build() {
    Node* boosters = panel->require("mainPanel/busters");
    list.emplace(*boosters);
    for (BOOSTERS booster : kListedBoosters) {
        Node* item = list->findItem(format("booster%i", StartLevelBoosterSlot::numberOf(booster)));
        slots.emplace_back(make<StartLevelBoosterSlot>(booster, item));
    }
    // The piranha has a button of its own and is not among the slots, which is why it is disarmed,
    // refreshed and read separately everywhere below.
    piranha.emplace(boosters->require("Button_booster4"));
    resetFriendsBoard(*panel->require("mainPanel"), level());
}

void WindowStartLevel::onShow() {
    GameController::getInstance()->currentLevel = 0;
    // A choice left from an earlier showing would make update return early and leave the popup
    // with its old contents.
    playChosen = false;
    tutorialSlot = nullptr;
    list->rewind();
    timeline->play(marker() && marker()->isHard() ? "hard_mode" : "normal_mode", true);
}

void WindowStartLevel::onShown() { TutorialManager::getInstance()->onTutorNotify(TNStartLevelPopupShow(level())); }

void WindowStartLevel::update() {
    // What was armed has been chosen, and stands until the popup has closed.
    if (!marker() || playChosen) return;
    updateGoal();
    updateBoosters();
    updateFriendsBoard(*panel->require("mainPanel"), level());
    updateDailyQuest();
}

void WindowStartLevel::updateGoal() {
    panel->require<ui::Text>("title/label")->setString(levelTitle(level()));
    panel->require<ui::Text>("modeName")->setString(modeName(marker()->getGameMode()));
    // Modes past the last picture share it: a mode of value 6 gives min(6, 3) = 3, so mode_3 is
    // shown and the others are hidden.
    const int picture = std::min(static_cast<int>(marker()->getGameMode()), kModePictures - 1);
    for (int i = 0; i < kModePictures; ++i) panel->require(format("mainPanel/mode_%i", i))->setVisible(i == picture);
    showBossOfLevel();

    const int stars = PlayerData::getInstance()->getLevelResult(level(), mapPrefix()).stars;
    for (int i = 1; i <= kStars; ++i) panel->require(format("star_%i/star", i))->setVisible(i <= stars);
}

void WindowStartLevel::showBossOfLevel() {
    if (marker()->getGameMode() != GameMode::Boss) return;
    // The level's file is loaded for boss levels only. If it gives no data or no boss id above 0,
    // the picture is left as it is.
    const std::optional<LevelData> data = level_file::load(level(), mapPrefix(), 0, {});
    if (data && data->boss.id > 0) {
        panel->require<Sprite>(format("mainPanel/mode_%i", static_cast<int>(GameMode::Boss)))
            ->setImage(bossEmblem(data->boss.id));
    }
}

// Brings every slot in line with the stock and disarms it, so a refresh before the play choice
// also drops what the player had armed.
void WindowStartLevel::updateBoosters() {
    const std::vector<InventoryResourceType> introduced = PlayerInventory::getInstance()->introduceBoosters(level());
    for (StartLevelBoosterSlot* slot : slots) {
        const InventoryResource& stock = stockOf(slot->getResourceType());
        // If several boosters are introduced at once, the last one in slot order is kept for the
        // tutorial.
        if (std::ranges::find(introduced, slot->getResourceType()) != introduced.end()) tutorialSlot = slot;
        slot->showCount(stock.amount);
        slot->setArmed(false);
        slot->setEnable(stock.available);
    }

    piranha->getButton()->setVisible(stockOf(InventoryResourceType::BoosterPiranha).available);
    piranha->setArmed(false);
    piranha->refresh();

    PlayerData::getInstance()->storePlayerInventory();
    // The inventory is stored at each update, but progress is saved only when a booster has been
    // introduced.
    if (!introduced.empty()) PlayerData::getInstance()->SaveProgress(SAVE_INVENTORY, true, false);
}

void WindowStartLevel::updateDailyQuest() {
    const DailyQuestController* quests = DailyQuestController::getInstance();
    DailyQuest* quest = quests->getCurrentQuest();
    Node* slot = panel->require("mainPanel/quest_item_slot");
    // An update can come while the slot is pulsing. Without this a second chain of beats would run
    // beside the first, and a hidden slot would go on pulsing.
    slot->stopAllActions();
    slot->setVisible(quest && quest->visible && quest->checkLevel(level()) && mapPrefix().empty());
    if (!slot->isVisible()) return;

    const std::string prefix = "daily_quest_item_";
    for (Node* child : slot->getChildren()) {
        const std::string& name = child->getName();
        if (name.find(prefix) != std::string::npos) child->setVisible(name == prefix + quests->getActiveItemName());
    }
    pulseQuestItem(slot);
}

// A booster that has just been bought is meant for this level.
void WindowStartLevel::onInventoryChanged() {
    if (!isShown()) return;
    for (StartLevelBoosterSlot* slot : slots) {
        const int amount = stockOf(slot->getResourceType()).amount;
        // The slot's count is still the previous stock here, so the comparison has to come before
        // showCount replaces it. A count of 0 with a stock of 3 arms the slot; a fall from 3 to 2
        // leaves its arming alone.
        if (amount > slot->getCount() && amount > 0) slot->setArmed(true);
        slot->showCount(amount);
    }
}

void WindowStartLevel::onShowAnimationEnd() {
    Window::onShowAnimationEnd();
    if (!tutorialSlot) return;
    // The list is scrolled before the button's position is taken, since scrolling moves the
    // button.
    list->scrollTo(*tutorialSlot->getNode());
    if (!GameController::isCurrent(SCENE_TYPE::MAP)) return;

    const Node* booster = tutorialSlot->getButton();
    const Vec2 button = panel->convertToNodeSpace(booster->getWorldPosition());
    // Just around the booster, so that the list's heading above it stays whole.
    const float side = drawnBox(*booster).size.width / panel->getNodeToWorldTransform().scale() + kHighlightMargin;
    TutorialController::getInstance()->showHighlight(
        panel, button,
        [this] {
            // The slot is cleared as it is taken, so a second call would find null and not toggle
            // the booster back.
            if (StartLevelBoosterSlot* slot = std::exchange(tutorialSlot, nullptr)) chooseBooster(slot);
        },
        side);
}

void WindowStartLevel::chooseBooster(StartLevelBoosterSlot* slot) {
    // With nothing in stock the tap offers a purchase instead. The slot is then armed by
    // onInventoryChanged, once the stock is seen to have risen.
    if (stockOf(slot->getResourceType()).amount < 1) return showBuyBooster(slot);
    AudioData::playSnd("Choose_Boost_Before_Level");
    slot->setArmed(!slot->isArmed());
}

void WindowStartLevel::showBuyBooster(StartLevelBoosterSlot* slot) {
    WindowController::create("buy_booster_pop", true, slot);
}

void WindowStartLevel::playLevel() {
    if (isCovered() || !marker()) return;
    // Both refusals come before playChosen is set, so a refused tap does not count as a choice to
    // play.
    if (stockOf(InventoryResourceType::Lives).amount < 1) return addLives();
    playChosen = true;
    levelStarted = !GameController::isCurrent(SCENE_TYPE::LEVEL);
    dismiss();
}

// Lists the armed slots only; the piranha is not among them, and both callers ask its own control.
std::vector<BOOSTERS> WindowStartLevel::getArmedBoosters() const {
    std::vector<BOOSTERS> armed;
    for (const StartLevelBoosterSlot* slot : slots) {
        if (slot->isArmed()) armed.push_back(slot->getBooster());
    }
    return armed;
}

void WindowStartLevel::onClose() {
    // Outside a level, closing without the play button changes no scene. Inside one, it leaves the
    // level for the map.
    if (!GameController::isCurrent(SCENE_TYPE::LEVEL)) {
        if (playChosen) enterLevel();
    } else if (playChosen) {
        restartLevel();
    } else {
        GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true);
    }
}

void WindowStartLevel::enterLevel() const {
    // A level is played on its own map, whichever map shows when it starts.
    if (const LevelMarker* own = marker()) GameController::getInstance()->mapPrefix = own->getPrefix();
    ShooterSceneLoadingParams* params = ShooterSceneLoadingParams::create();
    params->level = level();
    params->boosters = getArmedBoosters();
    params->piranhaAvailable = stockOf(InventoryResourceType::BoosterPiranha).available;
    params->piranhaChosen = piranha->isArmed();
    GameController::getInstance()->activateScene(SCENE_TYPE::LEVEL, true, params);
}

void WindowStartLevel::restartLevel() const {
    unsigned mask = piranha->isArmed() ? boosterBit(BOOSTER_PIRANHA) : 0;
    for (BOOSTERS booster : getArmedBoosters()) mask |= boosterBit(booster);
    ShooterScene* scene = ShooterScene::getSceneInstance();
    // The boosters are handed over before the restart, since they are meant for the attempt that
    // it begins.
    scene->setNextAttemptBoosters(mask);
    scene->gameRestart();
    // The abandoned attempt may have ended beneath this popup, and shut the field.
    WindowController::getModalLayer()->setTouchEnabled(false);
}
