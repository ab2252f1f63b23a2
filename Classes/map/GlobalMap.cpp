/*
 * Creates the map scene once, keeps it for the life of the process, and fills and empties its view
 * each time the scene is shown or hidden. Arrival goes through show, which builds the nodes and
 * loads the locations, and then onEnter, which refreshes the data and starts the entry sequence. A
 * switch of maps goes through activateMap instead: it keeps the HUD and scroll view, replaces the
 * locations behind an overlay, and starts the same sequence when the overlay goes. Levels and
 * markers are looked up by the prefix held in GameController, so that prefix must be right before
 * locations load.
 */
#include "map/GlobalMap.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/AudioData.h"
#include "data/LocalizationData.h"
#include "map/LocationsController.h"
#include "map/MapEvents.h"
#include "map/MapScrollView.h"
#include "quests/CollectionController.h"
#include "quests/DailyQuestController.h"
#include "quests/QuestController.h"
#include "social/PushNotificationsController.h"
#include "social/SocialManager.h"
#include "social/playfab/cGlobalServerInformation.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cPlayfabUser.h"

using namespace engine;

namespace {

// Both decodeSheetsAhead and show read this list, so the sheets decoded early are the ones added
// later.
constexpr const char* kSheets[] = {"res/ui/boosters.plist", "res/textures/map_assets.plist",
                                   "res/textures/marker_digits.plist"};
// A reference to each of these frames stays in view.markerFrames from show until hide empties the
// view.
constexpr const char* kMarkerFrames[] = {"marker_block.png",
                                         "marker_grey.png",
                                         "marker_yellow.png",
                                         "marker_green.png",
                                         "marker_hard_green.png",
                                         "marker_hard_grey.png",
                                         "marker_hard_yellow.png",
                                         "mode_1.png",
                                         "mode_2.png",
                                         "mode_3.png",
                                         "mode_4.png"};

// The timer is found again by this name, so schedule and unschedule must both use it.
constexpr auto kPanelTimer = "UpdateTimer";
constexpr float kPanelRefreshSeconds = 1;
constexpr float kSwitchSeconds = 0.8f;
// More than any quest asks for: a player at the end of the map has no new boss left to beat.
constexpr int kAllBosses = 100;

// Returned by reference so that createScene can fill the holder. Until then it is empty, which is
// what getMapInstance tests.
RefPtr<GameScene>& keptScene() {
    struct Kept {
        RefPtr<GameScene> scene;
    };
    return immortal<Kept>().scene;
}

}  // namespace

GameScene* GlobalMap::createScene() {
    if (!keptScene()) {
        auto* map = make<GlobalMap>();
        // The holder is filled before init runs, so getMapInstance does not find it empty while
        // init is at work.
        keptScene() = GameScene::create(map);
        map->init();
    }
    return keptScene();
}

GlobalMap* GlobalMap::getMapInstance() {
    return keptScene() ? dynamic_cast<GlobalMap*>(keptScene()->getLayer()) : nullptr;
}

const std::string& GlobalMap::mapPrefix() { return GameController::getInstance()->mapPrefix; }

LevelMarker* GlobalMap::highestMarker() {
    return LocationsController::getInstance()->getLastAvailableLevelMarker(mapPrefix());
}

int GlobalMap::highestLevel() {
    // A map with no available marker counts as level 0, so a feature whose parameter is 0 or more
    // is not yet past there.
    const LevelMarker* marker = highestMarker();
    return marker ? marker->getLevel() : 0;
}

void GlobalMap::init() {
    topVisibleWhenHidden = true;
    BaseGameScene::init("res/CareerScene");
    // Comes before the feature check, which compares its parameters with the highest available
    // marker.
    LocationsController::getInstance()->autoCompleteLockMarker();
    activateReachedFeatures();

    SocialManager::getInstance()->addSessionListener(this);
    cPlayfabTasksManager::GetInstance()->Start();
    cPlayfabResponseDispatcher::GetInstance()->AddListener(REQ_GET_FRIEND_DATA, this, PRIORITY_LOW);
}

// Runs from init, before there is a HUD. The button updates it leads to then find no HUD and do
// nothing; initButtons sets the buttons when the map is shown.
void GlobalMap::activateReachedFeatures() {
    if (!QuestController::getInstance()->isActivated() && isPast("quests_available_after")) {
        activateQuests();
    }
    if (!CollectionController::getInstance()->isActivated() && isPast("collections_available_after")) {
        activateCollections();
    }
    // Once, as the map is built: in a running game, the win of their level introduces daily quests on the map's
    // entry, which then activates them.
    DailyQuestController* dailyQuests = DailyQuestController::getInstance();
    if (!dailyQuests->isActivated() && dailyQuests->isReached()) dailyQuests->activate();
}

void GlobalMap::addCustomEventListeners() {
    BaseGameScene::addCustomEventListeners();
    // Unlike the events below, this one reaches its handler even while the map has no nodes. An
    // event without a value arrives as level 0.
    listeners.push_back(
        events().listen(EVENT_UPDATE_LEVEL, [this](const Event& event) { onLevelUpdate(event.valueOr(0)); }));

    const auto listenWhileBuilt = [this](const char* name, void (GlobalMap::*handler)()) {
        listeners.push_back(events().listen(name, [this, handler] {
            // The test is made when the event arrives, not when it is registered, so one
            // registration serves across repeated show and hide.
            if (isBuilt()) (this->*handler)();
        }));
    };
    listenWhileBuilt(EVENT_UPDATE_DAILY_QUEST_MARKERS, &GlobalMap::updateDailyQuestMarkers);
    listenWhileBuilt(EVENT_SHOW_DAILY_QUEST_LEVEL, &GlobalMap::showDailyQuestLevel);
    listenWhileBuilt(EVENT_SHOW_HARD_LEVEL, &GlobalMap::showHardLevel);
    listenWhileBuilt(EVENT_FAIR_UPDATED, &GlobalMap::onFairUpdated);
    listenWhileBuilt(EVENT_STARTER_PACK_UPDATED, &GlobalMap::onStarterPackUpdate);
    listenWhileBuilt(EVENT_UPDATE_PANEL_STATES, &GlobalMap::updateStatePanels);
    listenWhileBuilt(EVENT_UPDATE_PANEL_POSITIONS, &GlobalMap::updateEventPanelsPostions);
}

void GlobalMap::decodeSheetsAhead() { SpriteFrameCache::instance().decodeAhead(kSheets); }

void GlobalMap::show() {
    BaseGameScene::show();
    SpriteFrameCache::instance().addSpriteFramesWithFiles(kSheets);
    // The sheets must have been added by now, since the frames are looked up in the cache by name.
    for (const char* frame : kMarkerFrames) view.markerFrames.emplace_back(SpriteFrameCache::instance().get(frame));

    if (root) {
        view.localHud = root->findNode("local_hud");
        initScrollView(root->findNode("map_holder"));
    }
    initPlayerMarker();
    if (view.localHud) {
        fitToWidth(*view.localHud);
        initButtons();
        initRightPanel();
    }
    schedule(kPanelTimer, {.interval = kPanelRefreshSeconds}, [this](float) { UpdateTimer(); });
    drawEventPanels(true);
    updateStatePanels();
    updateFbGui();

    // Until the scene is entered, nothing may walk the player's marker or open a level.
    entryPopupOpened = true;
    loadLocations();
    // The controller holds this build's panel until hide hands it null, before the view lets the
    // node go.
    DailyQuestController::getInstance()->setDailyQuestPanel(view.dailyQuestPanel);
    events().dispatch(GameController::EVENT_SHOW_SCENE);
}

void GlobalMap::fitToWidth(Node& node) const {
    // A node without width keeps its scale, which avoids a division by zero. The factor applies to
    // both axes: 1000 wide in a view of 750 gives 0.75, so the height shrinks as well.
    if (node.getContentSize().width > 0) node.setScale(visibleSize.width / node.getContentSize().width);
}

void GlobalMap::onEnter() {
    // Lifts the hold that show put on the marker and the levels.
    entryPopupOpened = false;
    QuestController* quests = QuestController::getInstance();
    // This flag and the next let openPlayerWindow offer finished quests and puzzles once per
    // arrival. activateMap leaves them alone, so a switch of maps does not repeat those popups.
    quests->finishedQuestsShown = false;
    CollectionController::getInstance()->finishedPuzzlesShown = false;

    BaseGameScene::onEnter();
    // The flag is down for this one refresh, so the values met on arrival are not animated as if
    // they had just changed.
    animateCounters = false;
    onDataUpdate();
    animateCounters = true;
    AudioData::playMsc("map_amb");
    enableQuestButtonAnimation(quests->HasFinishedQuests());

    const LevelMarker* highest = highestMarker();
    // If even the highest available level is passed, no later one is open: the player is at the
    // end. Event maps are left out.
    if (isMainMap() && highest && highest->isPassed()) quests->UpdateQuest(QuestType::Bosses, {.count = kAllBosses});

    onEnterProcessTask(ENTER_TASKS_ALL);
    events().dispatch(EVENT_UPDATE_DAILY_QUEST_MARKERS);

    PushNotificationsController* notifications = PushNotificationsController::getInstance();
    notifications->startAllowed = true;
    notifications->start();
    cGlobalServerInformation::GetInstance()->CheckLoginNeed();
    cPlayfabUser::CurrentUser()->CheckFriendGiftsRefresh();
}

void GlobalMap::hide() {
    closeMapPopups();
    hideLoading();
    clearLocations();
    DailyQuestController::getInstance()->setDailyQuestPanel(nullptr);
    unschedule(kPanelTimer);
    // Releases the view's references together and makes isBuilt false, which silences the guarded
    // event handlers. The locations are listed in the view, so they are cleared first.
    view = {};
    BaseGameScene::hide();
    events().dispatch(GameController::EVENT_HIDE_SCENE);
}

void GlobalMap::updateGui() {
    BaseGameScene::updateGui();
    updateBtnQuests();
    updateBtnCollections();
    updateFbGui();
}

void GlobalMap::activateMap(const std::string& prefix, unsigned flags) {
    closeMapPopups();
    showLoading();
    clearLocations();
    // Set between clearing and loading, so the old locations go under the old prefix and the new
    // ones come under the new.
    GameController::getInstance()->mapPrefix = prefix;
    loadLocations();

    events().dispatch(EVENT_UPDATE_DAILY_QUEST_MARKERS);
    updateFbGui();
    DailyQuestController::getInstance()->updateTimer(0);
    drawEventPanels(true);
    updateVisibleStarterPack();
    updateEventPanelsPostions();
    if (view.loadingOverlay) {
        // The delay is an action of the overlay, which hide and a further switch both remove.
        // Without a root there is no overlay to run it.
        view.loadingOverlay->runAction(act::callAfter(kSwitchSeconds, [this, flags] { onCompleteActivateMap(flags); }));
    }
}

// Their markers, levels and prefix are those of the map that is going; the entry checks start afresh on the next.
void GlobalMap::closeMapPopups() {
    entryPopupOpened = false;
    WindowController::closeAll();
}

void GlobalMap::onCompleteActivateMap(unsigned flags) {
    hideLoading();
    onEnterProcessTask(flags);
}

void GlobalMap::showLoading() {
    // Removes an overlay left by an earlier switch, so two never stack up.
    hideLoading();
    if (!root) return;
    view.loadingOverlay = LayerColor::create({51, 172, 243, 255}, visibleSize);
    root->addChild(view.loadingOverlay);

    // Covers the whole view and takes touches, so that taps do not reach the map while its
    // locations are being replaced.
    auto* touchCatcher = ui::Widget::create();
    touchCatcher->setName("layer_loading");
    touchCatcher->setContentSize(visibleSize);
    touchCatcher->setPosition(visibleSize.center());
    touchCatcher->setTouchEnabled(true);
    view.loadingOverlay->addChild(touchCatcher);

    auto* ship = Sprite::create("res/loading/loading_ship.png");
    ship->setPosition(visibleSize.center());
    view.loadingOverlay->addChild(ship);

    auto* label = Label::createWithTTF(LocalizationData::getLocStrMultiline("loading"), "res/fonts/Heavy.ttf", 40);
    label->setTextColor({240, 240, 240});
    label->setPosition(visibleOrigin + Vec2(visibleSize.width / 2, 50 + label->getContentSize().height));
    view.loadingOverlay->addChild(label);
}

void GlobalMap::hideLoading() {
    if (view.loadingOverlay) view.loadingOverlay->removeFromParent();
    // With the pointer cleared, a repeated call does nothing, as when hide runs with no switch
    // under way.
    view.loadingOverlay.reset();
}
