/*
 * Runs the life of the level scene and routes buttons, events and touches to the field and to the
 * scene's own handlers. One instance is made on demand and reused; `show` fills the view and
 * creates the field, `onEnter` starts an attempt on it, and `hide` releases both. Buttons and
 * event listeners belong to the scene rather than to a level, so what they call has to cope with a
 * null `game`. Touch handlers skip that check, because their listener exists only between `show`
 * and `hide`.
 */
#include "shooter/scene/ShooterScene.h"

#include "Window/WindowController.h"
#include "Window/WindowStartLevel.h"
#include "ads/AdMoments.h"
#include "ads/IAdsManager.h"
#include "app/ButtonHandlers.h"
#include "app/GameController.h"
#include "data/GameData.h"
#include "shooter/boosters/PiranhaDesc.h"
#include "shooter/bosses/BossBall.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/BonusSlots.h"
#include "social/SocialManager.h"
#include "tutorial/TutorialController.h"

using namespace engine;

namespace {

constexpr int kShotCounterZ = 100;

RefPtr<GameScene>& sceneHolder() { return immortal<RefPtr<GameScene>>(); }

bool hasButtonAt(Node* layer, Vec2 point) {
    bool found = false;
    // A null layer holds no button. Once one is found, the remaining nodes skip the tests.
    if (layer)
        layer->walk([&](Node& node) {
            const auto* widget = dynamic_cast<const ui::Widget*>(&node);
            found = found || (widget && ButtonHandlers::isButtonNode(node) && widget->isTouchEnabled() &&
                              widget->isVisibleInTree() && widget->hitTest(point));
        });
    return found;
}

}  // namespace

GameScene* ShooterScene::createScene() {
    // The holder is still empty while `create` runs, so `getSceneInstance` returns null during
    // `init`.
    if (!sceneHolder()) sceneHolder() = GameScene::createWithPhysics(create());
    return sceneHolder();
}

ShooterScene* ShooterScene::create() {
    auto* scene = make<ShooterScene>();
    scene->init();
    return scene;
}

ShooterScene* ShooterScene::getSceneInstance() {
    return sceneHolder() ? dynamic_cast<ShooterScene*>(sceneHolder()->getLayer()) : nullptr;
}

ShooterGame* ShooterScene::getShooterGame() {
    const ShooterScene* scene = getSceneInstance();
    return scene ? scene->game.get() : nullptr;
}

void ShooterScene::init() {
    BaseGameScene::init("res/ShooterScene");
    loadTimeJson("models/timing.json");
    SocialManager::getInstance()->addSessionListener(this);
}

void ShooterScene::show() {
    BaseGameScene::show();
    if (!root) return;  // reported by the loader; the scene stays empty
    initSpriteCashe();
    // The steps below read `view`, so the nodes must be found first. `game` is still null until
    // the field is created further down.
    findViewNodes();
    fitViewToScreen();
    initBackgrounds();
    initSplashEffect(view.backHolder->getScale());
    initComboCounters();
    showRecolorDialog(false);
    initPiranha();
    updateBarrelMarkers();
    showDoubleScoreWave(false);
    publishFieldMetrics();

    game = ShooterGame::create(view.mainContainer);
    seekLayoutButtons(view.hudHolder);
    initCharacters();
    view.mainContainer->require("emitter")->setLocalZOrder(kShotCounterZ);
    touchListener = input().listenTouch(view.hudInterractLayer,
                                        {.began = [this](const Touch& touch) { return onTouchBegan(touch); },
                                         .moved = [this](const Touch& touch) { onTouchMoved(touch); },
                                         .ended = [this](const Touch& touch) { onTouchEnded(touch); }});
    // Sent last, so that listeners find the view, the field and the touch listener in place.
    events().dispatch(GameController::EVENT_SHOW_SCENE);
}

void ShooterScene::hide() {
    notifyLevelCompleteAd();
    // The scene outlives the level, and so would its timer or a restart that has not begun yet.
    unscheduleAll();
    // The touch handlers use `view` and `game` unchecked, so the listener must go before either is
    // released.
    touchListener.reset();
    if (game) {
        game->resetGame(false);
        game->clear();
    }
    game.reset();
    // Drops every node reference of the level at once; code that runs between levels has to test
    // for null.
    view = {};
    winGuaranteeUsed = false;
    resultHandled = false;
    BaseGameScene::hide();
    events().dispatch(GameController::EVENT_HIDE_SCENE);
}

void ShooterScene::notifyLevelCompleteAd() {
    IAdsManager* ads = GameData::getInstance()->getAdsManager();
    if (!ENGINE_CHECK(ads) || !ads->lastLevelWon) return;
    notifyAdMoment(AdsNotifyType::LevelComplete, AdsNotifyType::FairLevelComplete);
}

void ShooterScene::onEnter() {
    BaseGameScene::onEnter();
    // No field means that `show` found no layout, and there is no attempt to start.
    if (!game) return;
    // These counts are cleared on entering, not in `beginAttempt`.
    failCount = 0;
    playOnCount = 0;
    nextAttemptBoosters = 0;

    // The field's logic is switched off before the reset, and it is `startPlay` that switches it
    // on, once no popup is left.
    game->activateGameLogic(false);
    game->resetGame(false);
    game->startGame(firstPlay);

    showTopHud(false);
    showDoubleScoreWave(false);
    view.mainContainer->require("boostereffect")->setVisible(false);
    hideProgressStars();
    closePopUp();
    recolourTarget.reset();

    showBrief();
    beginAttempt();
    proceedTutorial(true);
    WindowStartLevel::setIsStartedLevel(false);
}

void ShooterScene::onExit() {
    // Without a field the dialog's nodes may be gone as well, so it is left alone.
    if (game) showRecolorDialog(false);
    TutorialController::getInstance()->reset();
    BaseGameScene::onExit();
}

// Needs a field: `game` is dereferenced without a check.
const LevelData& ShooterScene::levelData() const { return game->getLevelData(); }

Node* ShooterScene::getSceneElement(const std::string& name) const {
    return view.mainContainer ? view.mainContainer->getChildByName(name) : nullptr;
}

std::string ShooterScene::getActMenuPath() const { return "res/ui/ShooterGameMenu"; }

void ShooterScene::menu() {
    // The menu stays shut once the shots have run out or the field is won, when the result is due.
    if (game && game->getShotsLeft() > 0 && !game->isGameWinResult()) BaseGameScene::menu();
}

void ShooterScene::onDataUpdate() {
    if (!root) return;
    if (game) updateBonusStates(0);
    BaseGameScene::onDataUpdate();
}

void ShooterScene::setVisibleBoss(bool visible) {
    if (BossBall* boss = game ? game->getBoss() : nullptr) boss->switchViewMode(visible);
}

void ShooterScene::onCheckVisibleBoss() {
    // With another window still open, the boss stays hidden.
    if (WindowController::isEmpty()) setVisibleBoss(true);
}

void ShooterScene::onShowPopUp(bool darken) {
    BaseGameScene::onShowPopUp(darken);
    setVisibleBoss(false);
}

void ShooterScene::onClosePopUp() {
    BaseGameScene::onClosePopUp();
    setVisibleBoss(true);
}

void ShooterScene::callBallSwap() {
    if (game) game->onNextTouchScript();
}

void ShooterScene::registerFunctions() {
    BaseGameScene::registerFunctions();
    onButton("showTutorial", [] {});
    onButton("gameRestart", [this] { gameRestart(); });
    onButton("replay", [this](Node* sender) { replay(sender); });
    // Slots count from 0 and button names from 1: slot 0 answers to "bonus1" and "plus_1", and
    // slot 2, the recolour slot, to "bonus3" and "plus_3". Each handler captures its own copy of
    // `slot`.
    for (int slot = 0; slot < LevelData::kBonusSlots; ++slot) {
        const auto press = [this, slot] { slot == kRecolorSlot ? bonus3() : chargeBonusShot(slot); };
        onButton(format("bonus%i", slot + 1), press);
        onButton(format("plus_%i", slot + 1), press);
    }
    onButton("piranha", [this] { piranha(); });
    onButton("plus_4", [this] { piranha(); });
    onButton("applyBonus", [this] { applyBonus(); });
    onButton("cancelBonus", [this] { cancelBonus(); });
    onButton("callBallSwap", [this] { callBallSwap(); });
}

void ShooterScene::listenInLevel(const char* name, void (ShooterScene::*handler)()) {
    listeners.push_back(events().listen(name, [this, handler] {
        // Tested when the event arrives, not when the listener is added, because the listener
        // stays while levels come and go.
        if (game) (this->*handler)();
    }));
}

// The handler's parameter decides the payload type: `onEmitterMove` takes a float, so its event
// has to carry one. With a missing payload the handler is not called.
template <class Argument>
void ShooterScene::listenInLevel(const char* name, void (ShooterScene::*handler)(Argument)) {
    listeners.push_back(events().listen(name, [this, handler](const Event& event) {
        auto* payload = event.get<std::remove_reference_t<Argument>>();
        if (game && ENGINE_CHECK(payload)) (this->*handler)(*payload);
    }));
}

void ShooterScene::addCustomEventListeners() {
    using namespace shooter_event;
    BaseGameScene::addCustomEventListeners();
    listenInLevel(kUpdateUi, &ShooterScene::onGameEvent);
    listenInLevel(kGameComplete, &ShooterScene::onGameResult);
    listenInLevel(kGameCompleteEffect, &ShooterScene::onGameCompleteEffect);
    listenInLevel(kEmitterUpdate, &ShooterScene::onEmitterUpdate);
    listenInLevel(kEmitterUpdateCount, &ShooterScene::onEmitterUpdateCount);
    listenInLevel(kEmitterShow, &ShooterScene::onEmitterShow);
    listenInLevel(kEmitterMove, &ShooterScene::onEmitterMove);
    listenInLevel(kEmitterShoot, &ShooterScene::onEmitterShoot);
    listenInLevel(kEmitterFakeShoot, &ShooterScene::onEmitterFakeShoot);
    listenInLevel(kBallSwap, &ShooterScene::onBallSwap);
    listenInLevel("update_combo", &ShooterScene::onComboUpdate);
    listenInLevel(kComboEventShow, &ShooterScene::onComboEventShow);
    listenInLevel(kUpdatePiranha, &ShooterScene::onPiranhaUpdate);
    listenInLevel(kResetPiranha, &ShooterScene::onPiranhaReset);
    listenInLevel(kBallLostRoot, &ShooterScene::onBallLostRoot);
    listenInLevel(kBallsStartFall, &ShooterScene::onBallsStartFalling);
    listenInLevel(kSuccessShot, &ShooterScene::onSuccessShot);
}

// The field listens for touches itself. The scene steps in only for the recolour dialog and the scripted tutorial.
bool ShooterScene::onTouchBegan(const Touch& touch) {
    // While the dialog is open the touch is claimed here, and the bubble is picked when the finger
    // lifts.
    if (view.hudInterractLayer->isVisible()) return true;
    TutorialController* tutorial = TutorialController::getInstance();
    if (!tutorial->isActive()) return false;
    // The buttons around the field, such as the menu's, stay free while a step is shown.
    if (hasButtonAt(globalHud.get(), touch.location) || hasButtonAt(view.hudHolder.get(), touch.location)) return false;
    tutorialTouch = tutorial->onTouchBegin(touch);
    // The field is first offered the touch as a scripted one and gets it as an ordinary touch only
    // if it declines.
    if (!game->onNextTouchBegan(touch)) game->onTouchBegan(touch);
    // Claimed even if the tutorial turned the touch down; `tutorialTouch` is then false, and the
    // later moves are dropped.
    return true;
}

void ShooterScene::onTouchMoved(const Touch& touch) {
    if (!tutorialTouch) return;
    // A scripted touch sends no moves to the field, but the tutorial still follows them.
    if (!game->isNextTouch()) game->onTouchMoved(touch);
    TutorialController::getInstance()->onTouchMoved(touch);
}

void ShooterScene::onTouchEnded(const Touch& touch) {
    if (view.hudInterractLayer->isVisible()) {
        pickRecolorTarget(touch.location);
    } else if (std::exchange(tutorialTouch, false)) {
        // The flag was cleared by the exchange before these calls, so one touch is finished only
        // once. The field hears of the end before the tutorial does.
        game->isNextTouch() ? game->onNextTouchEnded(touch) : game->onTouchEnded(touch);
        TutorialController::getInstance()->onTouchEnded(touch);
    }
}
