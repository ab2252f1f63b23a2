#include "app/GameController.h"

#include "Window/WindowController.h"
#include "app/LoadingScene.h"
#include "app/MainMenu.h"
#include "data/AudioData.h"
#include "data/ContentController.h"
#include "data/GameData.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "game/events/EventsController.h"
#include "map/ComicsController.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "quests/DailyQuestController.h"
#include "quests/QuestController.h"
#include "shooter/scene/ShooterScene.h"
#include "social/PushNotificationsController.h"
#include "social/cTollvexApiController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr float kStepDelay = 0.15f;

const GameController* started = nullptr;

// The buttons' sheet, which every scene draws.
constexpr const char* kEverySceneSheet[] = {"ui/button_green.png"};

/// While the switch runs its steps, the next scene's sheets are decoded rather than in the scene's first frames, and
/// the popups' pictures on the way to the map or a level, which open popups as they start; what was decoded for the
/// scene before and not drawn there is let go of.
void decodeAhead(SCENE_TYPE type) {
    Texture::releaseUndrawn();
    SpriteFrameCache::instance().decodeAhead({}, kEverySceneSheet);
    if (type == SCENE_TYPE::LEVEL) ShooterScene::decodeSheetsAhead();
    if (type == SCENE_TYPE::MAP) GlobalMap::decodeSheetsAhead();
    if (type != SCENE_TYPE::MAIN_MENU) WindowController::decodePicturesAhead();
}

GameScene* keptScene(SCENE_TYPE type) {
    switch (type) {
        case SCENE_TYPE::MAIN_MENU: return MainMenu::createScene();
        case SCENE_TYPE::MAP: return GlobalMap::createScene();
        case SCENE_TYPE::LEVEL: return ShooterScene::createScene();
        case SCENE_TYPE::NONE: break;
    }
    return nullptr;
}

}  // namespace

GameController* GameController::getInstance() { return singleton<GameController>(); }

bool GameController::isCurrent(SCENE_TYPE type) { return type == (started ? started->sceneType : SCENE_TYPE::NONE); }

BaseGameScene* GameController::getCurrentLayer() {
    return started && started->sceneReady ? started->currentScene->getLayer() : nullptr;
}

void GameController::init() {
    started = this;

    // Each of these may rely on the ones before it.
    EventsController::getInstance();
    ContentController::getInstance()->reloadCache();
    GameData::getInstance();
    PlayerData::getInstance();
    LocalizationData::getInstance();
    LocationsController::getInstance();
    LocationsController::LoadLocations(GameData::getInstance()->locations);
    EventsController::getInstance()->RecalcFairProgress();
    ComicsController::getInstance();
    AudioData::getInstance();
    DailyQuestController::getInstance();
    QuestController::getInstance()->generateQuests();
    AudioData::restoreSettings();
    TutorialManager::getInstance()->init();
    PushNotificationsController::getInstance()->init();
    GameData::getInstance()->initAdsManager();

    listeners.push_back(events().listen(EVENT_HIDE_SCENE, [this] { onHideScene(); }));
    listeners.push_back(events().listen(EVENT_INIT_SCENE, [this] { onInitScene(); }));
    listeners.push_back(events().listen(EVENT_SHOW_SCENE, [this] { onShowScene(); }));
    cTollvexApiController::GetInstance();
}

void GameController::activateScene(SCENE_TYPE type, bool showLoading, BaseLoadingParams* params) {
    if (type == sceneType || switching) return;
    loadingParams = params;
    sceneType = type;
    switching = true;
    sceneReady = false;
    if (showLoading) LoadingScene::push(type);
    decodeAhead(type);
    scheduleStep(&GameController::runClean);
}

void GameController::scheduleStep(void (GameController::*step)()) {
    if (switching) nextStep = scheduler().after(kStepDelay, [this, step] { (this->*step)(); });
}

void GameController::runClean() { currentScene ? currentScene->hideLayout() : onHideScene(); }

void GameController::runInit() {
    currentScene = keptScene(sceneType);
    events().dispatch(EVENT_INIT_SCENE);
}

void GameController::runShow() {
    if (!currentScene) return onShowScene();
    currentScene->showLayout();
    // What the built scene shows is decoded while the last step of the switch waits.
    SpriteFrameCache::instance().decodeAhead(*currentScene);
}

void GameController::runActivate() {
    const RefPtr<BaseLoadingParams> params = std::move(loadingParams);
    sceneReady = currentScene != nullptr;
    if (params) params->preActivate();
    if (currentScene) director().pushScene(currentScene);
    if (params) params->postActivate();
    switching = false;
    if (params) params->clear();
}

void GameController::updateTransactions() {
    if (BaseGameScene* layer = getCurrentLayer()) layer->updateTransactions();
}
