/*
 * Does the work that a scene switch carries around the push of the new scene. `GameController`
 * calls `preActivate` before it, `postActivate` after it and `clear` last. The map and level
 * variants run the base callback first, then set up their scene, which has to be built by then.
 */
#include "app/LoadingParams.h"

#include "app/GameController.h"
#include "map/GlobalMap.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "shooter/scene/ShooterScene.h"

using namespace engine;

BaseLoadingParams* BaseLoadingParams::create() { return make<BaseLoadingParams>(); }

void BaseLoadingParams::preActivate() {
    if (preActivateCallback) preActivateCallback();
}

void BaseLoadingParams::postActivate() {
    if (postActivateCallback) postActivateCallback();
}

// Dropping the callbacks frees whatever they captured, including a reference back to these params
// that would otherwise keep them alive.
void BaseLoadingParams::clear() {
    preActivateCallback = nullptr;
    postActivateCallback = nullptr;
}

GlobalMapSceneLoadingParams* GlobalMapSceneLoadingParams::create() { return make<GlobalMapSceneLoadingParams>(); }

void GlobalMapSceneLoadingParams::setLevel(int playedLevel) {
    level = playedLevel;
    GameController::getInstance()->currentLevel = playedLevel;
}

void GlobalMapSceneLoadingParams::preActivate() {
    BaseLoadingParams::preActivate();

    const std::string& prefix = GameController::getInstance()->mapPrefix;
    const LevelMarker* played = LocationsController::getInstance()->getMarkerByLabelId(level, prefix);
    const LevelMarker* last = LocationsController::getInstance()->getLastAvailableLevelMarker(prefix);
    // After level 5 with level 6 as the last available one, the avatar starts on 5. After a replay
    // of level 3 it stays where it is.
    if (played && last && last->getState() == LEVEL_STATE::AVAILABLE && last->getLevel() == level + 1) {
        GlobalMap::getMapInstance()->setPlayerMarketPosition(played->getAvatarPos());
    }
}

ShooterSceneLoadingParams* ShooterSceneLoadingParams::create() { return make<ShooterSceneLoadingParams>(); }

void ShooterSceneLoadingParams::preActivate() {
    BaseLoadingParams::preActivate();

    ShooterScene* scene = ShooterScene::getSceneInstance();
    scene->prepareLevel(level);
    scene->setBoosters(boosters);
    scene->setBoosterPiranha(piranhaAvailable, piranhaChosen);
}
