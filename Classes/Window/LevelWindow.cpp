/*
 * Gives the popups of a level their view of the running game and their ways out of it. The lookups
 * rest on field(): without one the scene is null and the level number 0. The ways out lead to the
 * map or open the start popup over the level.
 */
#include "Window/LevelWindow.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "map/LocationsController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "social/PushNotificationsController.h"

LevelWindow::LevelWindow(std::string id, bool showAtOnce) : Window(std::move(id), showAtOnce) { blocksField = true; }

ShooterGame* LevelWindow::field() { return ShooterScene::getShooterGame(); }

// Tied to the field, so a scene that is not null means that field() is not null either.
ShooterScene* LevelWindow::levelScene() { return field() ? ShooterScene::getSceneInstance() : nullptr; }

int LevelWindow::levelNumber() { return field() ? field()->getLevelData().number : 0; }

LevelMarker* LevelWindow::levelMarker() {
    return LocationsController::getInstance()->getMarkerByLabelId(levelNumber(),
                                                                  GameController::getInstance()->mapPrefix);
}

bool LevelWindow::isHardLevel() { return levelMarker() && levelMarker()->isHard(); }

void LevelWindow::setSceneTouchEnabled(bool enabled) {
    if (ShooterScene* scene = levelScene()) scene->setTouchEnabled(enabled);
}

void LevelWindow::leaveLevel() { GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true); }

void LevelWindow::activateMap(int wonLevel) {
    // When showWindow() returns true the scene is not changed here; WindowPushNotification goes to
    // the map from its own onClosed().
    if (PushNotificationsController::getInstance()->showWindow(wonLevel)) return;
    GlobalMapSceneLoadingParams* params = GlobalMapSceneLoadingParams::create();
    params->setLevel(wonLevel);
    GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true, params);
}

void LevelWindow::offerRestart() {
    LevelMarker* marker = levelMarker();
    // The start popup takes the marker as its user data, so without one the player goes to the map
    // instead.
    if (!marker) return leaveLevel();
    WindowController::create("level_pop", false, marker);
}
