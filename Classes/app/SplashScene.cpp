/*
 * Takes the game from the splash picture to its first real scene in small delayed steps. Creating
 * the controllers comes first, then the opening comic if the profile has not seen it, and then
 * showGame() picks the menu or the first level.
 */
#include "app/SplashScene.h"

#include "app/FirstLaunch.h"
#include "app/GameController.h"
#include "data/LocalizationData.h"
#include "data/UserProfileSave.h"
#include "social/SocialManager.h"
#include "social/cABTest.h"
#include "social/playfab/cPlayfabTasksManager.h"

using namespace engine;

namespace {

constexpr float kStepDelay = 0.2f;
constexpr float kFontSize = 36;

}  // namespace

Scene* SplashScene::createScene() { return make<SplashScene>()->wrapInScene("splash_scene"); }

SplashScene* SplashScene::getCurInstance() {
    const Scene* scene = director().getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        // Works because wrapInScene() makes the layer a direct child of its scene.
        if (auto* splash = dynamic_cast<SplashScene*>(child)) return splash;
    }
    return nullptr;
}

SplashScene::SplashScene() {
    addBackground("res/levels/main_bg.jpg");
    // The loading label reads its text from these strings, so they come first.
    LocalizationData::loadMainStrings();
    addLoadingLabel(kFontSize);
}

void SplashScene::onEnter() {
    Layer::onEnter();
    runNext(&SplashScene::initGameController);
}

// Runs the step as a delayed action of this layer, which leaves time to draw between steps.
void SplashScene::runNext(void (SplashScene::*step)()) {
    runAction(act::callAfter(kStepDelay, [this, step] { (this->*step)(); }));
}

void SplashScene::initGameController() {
    // Called just to create the controller here, behind the splash picture.
    GameController::getInstance();
    SocialManager::getInstance()->updatePurchases();
    if (!UserProfileSave::getInstance()->first_comics) prepareOpeningComic();
    runNext(&SplashScene::showComics);
}

void SplashScene::showComics() {
    if (UserProfileSave::getInstance()->first_comics) {
        showTermsOfService();
    } else {
        playOpeningComic(this, [this] { firstLaunch(); });
    }
}

void SplashScene::firstLaunch() { runNext(&SplashScene::showTermsOfService); }

void SplashScene::showTermsOfService() { showGame(); }

void SplashScene::showGame() {
    UserProfileSave* profile = UserProfileSave::getInstance();
    // Read before the flag is set below, since the scene and its parameters depend on the old
    // value.
    const bool returning = profile->first_launch;
    if (!returning) {
        profile->setCanTakePartAbTest(true);
        cABTest::GetInstance()->SetCanTakePartByFirstLaunch();
        profile->setFirstLaunch(true);
    }

    BaseLoadingParams* params = returning ? BaseLoadingParams::create() : ShooterSceneLoadingParams::create();
    // The callback holds a reference, which keeps this layer alive until it has been cleared.
    params->preActivateCallback = [self = RefPtr(this)] { self->clear(); };
    GameController::getInstance()->activateScene(returning ? SCENE_TYPE::MAIN_MENU : SCENE_TYPE::LEVEL, false, params);
    cPlayfabTasksManager::GetInstance()->Start();
}
