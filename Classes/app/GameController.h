#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/LoadingParams.h"
#include "app/SceneType.h"
#include "engine/Engine.h"

/// Starts every other controller, and is the one place where scenes change.
///
/// A switch walks clean, init, show and activate, a moment apart so that the loading overlay is drawn in between.
/// `sceneType` names the new scene from the request on, while that scene is built only later: whoever wants to reach
/// into a scene asks `isSceneReady` or `getCurrentLayer` first.
class GameController final {
public:
    /// A scene's `hide` and `show` send these when they are done, which moves the switch on.
    static constexpr auto EVENT_HIDE_SCENE = "event_game_controller_hide_scene";
    static constexpr auto EVENT_INIT_SCENE = "event_game_controller_init_scene";
    static constexpr auto EVENT_SHOW_SCENE = "event_game_controller_show_scene";

    static GameController* getInstance();

    // These do not start the controller, so any code may ask at any time.
    /// Whether `type` is the scene requested last.
    static bool isCurrent(SCENE_TYPE type);
    /// Whether `type` is the current scene and its content is built.
    static bool isSceneReady(SCENE_TYPE type) { return isCurrent(type) && getCurrentLayer(); }
    /// Null before the first scene, and from a switch's request until the new scene is activated.
    static BaseGameScene* getCurrentLayer();

    /// Ignored for the current scene and while a switch runs.
    void activateScene(SCENE_TYPE type, bool showLoading, BaseLoadingParams* params = nullptr);

    bool isSwitching() const { return switching; }

    void updateTransactions();

    SCENE_TYPE sceneType = SCENE_TYPE::NONE;  ///< the scene requested last
    std::string mapPrefix;                    ///< empty on the main map; set by the map only
    int currentLevel = 0;                     ///< the level just played, for analytics

private:
    friend GameController* engine::singleton<GameController>();

    void init();
    void scheduleStep(void (GameController::*step)());
    void onHideScene() { scheduleStep(&GameController::runInit); }
    void onInitScene() { scheduleStep(&GameController::runShow); }
    void onShowScene() { scheduleStep(&GameController::runActivate); }
    void runClean();
    void runInit();
    void runShow();
    void runActivate();

    engine::RefPtr<GameScene> currentScene;
    engine::RefPtr<BaseLoadingParams> loadingParams;
    bool switching = false;
    bool sceneReady = false;
    engine::Timer nextStep;
    std::vector<engine::Listener> listeners;
};
