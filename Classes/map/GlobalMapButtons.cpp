// The map's buttons. The table binds whichever of them the layouts hold.
#include "Window/WindowController.h"
#include "Window/WindowStartLevel.h"
#include "app/GameController.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "game/events/EventsController.h"
#include "map/GlobalMap.h"
#include "map/LevelMarker.h"
#include "quests/CollectionController.h"
#include "quests/DailyQuestController.h"
#include "quests/QuestController.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

/// A feature has two buttons in one place: its own, and a locked one for the time before.
struct FeatureButtons {
    const char* open;
    const char* locked;

    // Where the layout has both buttons, exactly one of them shows. A missing HUD or button is
    // passed over.
    void show(Node* hud, bool available) const {
        if (!hud) return;
        if (Node* button = hud->findNode(open)) button->setVisible(available);
        if (Node* button = hud->findNode(locked)) button->setVisible(!available);
    }

    // Takes the middle of the open button in its own space and converts it, so the scale and
    // position of its parents count. It does not ask whether the button is visible. With no HUD or
    // button the check fails and the result is the zero point.
    Vec2 worldCentre(const Node* hud) const {
        const Node* button = hud ? hud->findNode(open) : nullptr;
        return ENGINE_CHECK(button) ? button->convertToWorldSpace(button->getContentSize().center()) : Vec2();
    }
};

// After the "Button_" part, each of these names is a key bound in registerFunctions.
constexpr FeatureButtons kQuestButtons{"Button_showQuestDialog", "Button_blockQuestDialog"};
constexpr FeatureButtons kCollectionButtons{"Button_showCollectionsDialog", "Button_blockCollectionsDialog"};

constexpr float kQuestButtonScale = 0.7f;
constexpr float kQuestPulseFactor = 1.3f;
constexpr float kQuestPulseSeconds = 1;

// Both tests are needed: a level may already be starting when no window is open.
bool isPlayerFree() { return WindowController::isEmpty() && !WindowStartLevel::isLevelStarted(); }

}  // namespace

void GlobalMap::registerFunctions() {
    BaseGameScene::registerFunctions();
    for (const char* key : {"closeLevelPopUp", "tutorialOK"}) onButton(key, [this] { closePopUp(); });
    for (const char* key : {"showQuestDialog", "tutorQuests"}) onButton(key, [this] { showQuestDialog(); });
    for (const char* key : {"showCollectionsDialog", "tutorCollections"}) {
        onButton(key, [this] { showCollectionsDialog(); });
    }
    // Opens the blocked popup without asking about activation, because initButtons shows the
    // locked button just while the feature is not activated.
    onButton("blockQuestDialog", [] {
        if (isPlayerFree()) openPopup("quests_blocked_pop");
    });
    onButton("blockCollectionsDialog", [] {
        if (isPlayerFree()) openPopup("collections_blocked_pop");
    });
    onButton("addPearls", [this] { addPearls(); });
    onButton("friendItem", [this] { friendItem(); });
    onButton("showDailyQuest", [this] { showDailyQuest(); });
    onButton("showCombo", [this] { showCombo(); });
    onButton("showFairReward", [this] { showFairReward(); });
    onButton("showInbox", [] { openPopup("inbox_pop"); });
    onButton("showInvite", [] { SocialManager::getInstance()->showInviteFriends(); });
    onButton("activateRightPanel", [this] { activateRightPanel(); });
    onButton("activateStarterPack", [this] { activateStarterPack(); });

    // Pairs a button's key with the prefix of its map. The empty prefix is the main map.
    const std::pair<const char*, const char*> maps[] = {{"activateNormalMap", ""},
                                                        {"activateAlphaMap", "fair1"},
                                                        {"activateBetaMap", "fair2"},
                                                        {"activateGammaMap", "fair3"}};
    // The pair is copied into the handler because the table is local and gone before a button is
    // pressed. The strings it points to are literals and last.
    for (const auto& map : maps) onButton(map.first, [this, map] { activateMap(map.second, ENTER_TASKS_ALL); });
}

void GlobalMap::initButtons() {
    seekLayoutButtons(view.localHud);
    // Sets the pair afresh each time the map is shown, from activation alone. The later updates
    // can turn the open button on but not off.
    kQuestButtons.show(view.localHud, QuestController::getInstance()->isActivated());
    kCollectionButtons.show(view.localHud, CollectionController::getInstance()->isActivated());

    // Buttons inside buttons are not wired by their names.
    for (const std::string key : {"addLives", "addGold"}) {
        auto* plus = topBar ? topBar->findNode<ui::Button>("Button_" + key + "/btn_plus") : nullptr;
        if (!plus) continue;
        plus->setPressedActionEnabled(true);
        // Goes through the key's registered handler, so the small plus does the same as a button
        // bound under that name. The key is copied, since the loop variable does not outlive the
        // loop.
        plus->addClickEventListener([this, key](Ref*) { CallLocalFunction(key); });
    }
}

// Tells whether a window was really created. The entry sequence relies on this answer to know
// whether there is a popup to wait for.
bool GlobalMap::openPopup(const std::string& id, const Payload& userData) {
    return WindowController::create(id, false, userData) != nullptr;
}

void GlobalMap::quite(Node* /*sender*/) {
    // While this window is up the request is ignored. Otherwise it closes one window at a time,
    // and leaves for the main menu once none is open.
    if (WindowController::getWindow("fb_connecting")) return;
    if (WindowController::isEmpty()) {
        GameController::getInstance()->activateScene(SCENE_TYPE::MAIN_MENU, true);
    } else {
        WindowController::closeLastWindow();
    }
}

void GlobalMap::friendItem() {
    closePopUp();
    LevelMarker* marker = highestMarker();
    // Passes a blocker alone. If the highest marker is an ordinary level, or there is no marker,
    // nothing is stored or logged.
    if (!marker || !marker->isBlocker()) return;
    marker->storePassed(true);
    SocialManager::getInstance()->logEventWithMapParam(
        "Content_Lock_Friends",
        {{"level", PlayerInventory::GetLevelNameForAnalytics(marker->getLevel())}, {"count", "3"}}, "all");
    closePopUp();
}

bool GlobalMap::showQuestDialog() {
    // False when the player is busy or the window could not be created, so waitFor can tell that
    // nothing opened.
    return isPlayerFree() &&
           openPopup(QuestController::getInstance()->isActivated() ? "quest_pop" : "quests_blocked_pop");
}

bool GlobalMap::showCollectionsDialog() {
    const bool activated = CollectionController::getInstance()->isActivated();
    return isPlayerFree() && openPopup(activated ? "collections_pop" : "collections_blocked_pop");
}

void GlobalMap::showDailyQuest() {
    if (!WindowController::isEmpty()) return;
    const DailyQuestController* dailyQuests = DailyQuestController::getInstance();
    const DailyQuest* quest = dailyQuests->getCurrentQuest();
    // Waiting is tested first, so it wins whatever the current quest is. After that, a quest with
    // its goals met but not yet marked complete leads to the reward, and a complete one opens
    // nothing.
    if (dailyQuests->getPanelState() == DAILY_QUEST_PANEL_STATE::WAITING) {
        openPopup("daily_quest_wait");
    } else if (quest && !quest->complete) {
        openPopup(quest->checkCompletedGoals() ? "daily_quest_reward" : "daily_quest");
    }
}

void GlobalMap::showCombo() {
    ActiveComboEventContent* combo = EventsController::getInstance()->getActiveComboContent();
    if (combo && WindowController::isEmpty()) {
        // The handle carries the combo found here, so the popup need not look for one itself.
        openPopup(combo->instant ? "combo_start_popup" : "combo_map_popup", EventsController::ComboHandle{combo});
    }
}

bool GlobalMap::showStarterPack() {
    // Set before the popup is created, so the source is already in place for whatever the popup
    // does.
    PlayerInventory::getInstance()->purchaseSource = "starter_pack_panel";
    return openPopup("starter_pack_pop");
}

void GlobalMap::activateStarterPack() {
    // A pack that is already running is left as it is, so a second press does not activate it
    // again.
    if (PlayerData::getInstance()->isStarterPackActive()) return;
    PlayerData::getInstance()->activateStarterPack();
    updateVisibleStarterPack();
}

void GlobalMap::FairButtoClickCallback(const Node& panel) {
    const cActiveEvent* event = EventsController::getInstance()->GetEventOwnedButtonName(panel.getName());
    if (!event || !event->fair) return;
    // The panel works as a switch. On map "fair1" the panel of that fair leads back to the main
    // map; from the main map or "fair2" it leads to "fair1".
    const bool onItsMap = !isMainMap() && mapPrefix() == event->fair->getMapPrefix();
    activateMap(onItsMap ? "" : event->fair->getMapPrefix(), ENTER_TASKS_ALL);
}

void GlobalMap::activateQuests() {
    // Must come before the button update, which does nothing until the controller reports itself
    // activated.
    QuestController::getInstance()->Activate();
    updateBtnQuests();
}

void GlobalMap::activateCollections() {
    CollectionController::getInstance()->Activate();
    updateBtnCollections();
}

void GlobalMap::updateBtnQuests() {
    if (QuestController::getInstance()->isActivated() && isPast("quests_available_after")) {
        kQuestButtons.show(view.localHud, true);
    }
}

void GlobalMap::updateBtnCollections() {
    if (CollectionController::getInstance()->isActivated() && isPast("collections_available_after")) {
        kCollectionButtons.show(view.localHud, true);
    }
}

bool GlobalMap::isPast(const std::string& levelParam) {
    // The comparison is strict: with a parameter of 5, a highest level of 5 is not past and 6 is.
    // The highest level is that of the map now open, so on an event map the parameter is measured
    // against progress there.
    return GameData::getInstance()->getIntParam(levelParam) < highestLevel();
}

void GlobalMap::enableQuestButtonAnimation(bool on) {
    Node* button = findInHud(kQuestButtons.open);
    if (!button) return;
    // The old pulse is stopped and the scale put back first, because scaleBy multiplies the
    // current scale: a pulse begun halfway through another would swing around the wrong size. From
    // 0.7 it grows to 0.91 and returns.
    button->stopAllActions();
    button->setScale(kQuestButtonScale);
    if (on) button->runAction(act::forever(act::thereAndBack(act::scaleBy(kQuestPulseSeconds, kQuestPulseFactor))));
}

Vec2 GlobalMap::getLocalHubQuestsBtnWSPos() const { return kQuestButtons.worldCentre(view.localHud); }

Vec2 GlobalMap::getLocalHubCollectionsBtnWSPos() const { return kCollectionButtons.worldCentre(view.localHud); }

Node* GlobalMap::findInHud(std::string_view path) const {
    return view.localHud ? view.localHud->findNode(path) : nullptr;
}

void GlobalMap::setVisibleButtonShowInbox(bool visible) {
    if (Node* button = findInHud("Button_showInbox")) button->setVisible(visible);
}

void GlobalMap::CheckForInbgoxUpdates() { setVisibleButtonShowInbox(true); }
