#include "tutorial/PiranhaTutors.h"

#include "Window/WindowStartLevel.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/boosters/PiranhaAquarium.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr PatternTutor::Traits kOnMap{.once = true, .state = TUTOR_STATE_NO_BACK_KEY, .needUpdate = true};
constexpr PatternTutor::Traits kOnMapSaved{
    .once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY, .needUpdate = true};
constexpr PatternTutor::Traits kInLevel{.needUpdate = true};

/// The piranha's meter in the level, or null (reported) outside one.
PiranhaAquarium* aquarium() {
    ShooterScene* scene = ShooterScene::getSceneInstance();
    PiranhaAquarium* found = scene ? scene->getPiranhaAquarium() : nullptr;
    ENGINE_CHECK(found);
    return found;
}

void setVisibleBoss(bool visible) {
    if (ShooterScene* scene = ShooterScene::getSceneInstance(); ENGINE_CHECK(scene)) scene->setVisibleBoss(visible);
}

WindowStartLevel* startLevelPopup() {
    WindowStartLevel* popup = WindowStartLevel::getInstance();
    ENGINE_CHECK(popup);
    return popup;
}

}  // namespace

void PiranhaStepTutor::placeTarget(Node* holeNode, Vec2 world) {
    pokeHoleAt(holeNode, world);
    moveTo(cursor, world);
    moveTo(textPanel, world);
    if (touchBlock) moveTo(touchPanel, world);
    elapsed = 0;
}

PearlsPlaceTutor* PearlsPlaceTutor::create(const std::string& name) { return make<PearlsPlaceTutor>(name); }

PearlsPlaceTutor::PearlsPlaceTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kOnMap, "res/tutorial/pearls_place_tutor", "cursore", kCloseDelay) {}

void PearlsPlaceTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    playCursor("show");
    const BaseGameScene* scene = GameController::getCurrentLayer();
    const Node* button = findAddPearlsButton(scene ? scene->topBar.get() : nullptr);
    if (!ENGINE_CHECK(button)) return;
    const Size size = button->getContentSize();
    placeTarget(hole("hole"), button->convertToWorldSpace({size.width / 2, size.height / 2}));
}

PiranhaBuyTutor* PiranhaBuyTutor::create(const std::string& name) { return make<PiranhaBuyTutor>(name); }

PiranhaBuyTutor::PiranhaBuyTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kOnMap, "res/tutorial/piranha_buy_tutor", "cursore", kCloseDelay) {}

void PiranhaBuyTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    playCursor("tap");
    if (const WindowStartLevel* popup = startLevelPopup()) placeTarget(hole("hole"), popup->getBoosterPiranhaBtnPos());
}

void PiranhaBuyTutor::onClose() {
    if (elapsed < kCloseDelay) return;
    if (WindowStartLevel* popup = startLevelPopup()) popup->fakeClickOnBoosterPiranhaBtn();
    closeAfter(kCloseDelay);
}

PiranhaStartBtnTutor* PiranhaStartBtnTutor::create(const std::string& name) { return make<PiranhaStartBtnTutor>(name); }

PiranhaStartBtnTutor::PiranhaStartBtnTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kOnMapSaved, "res/tutorial/piranha_start_level_tutor", "cursore", kCloseDelay) {
}

void PiranhaStartBtnTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    playCursor("tap");
    if (const WindowStartLevel* popup = startLevelPopup()) placeTarget(hole("hole"), popup->getPlayLevelBtnPos());
}

void PiranhaStartBtnTutor::onClose() {
    if (elapsed < kCloseDelay) return;
    if (WindowStartLevel* popup = startLevelPopup()) popup->fakeClickOnPlayLevelBtn();
    closeAfter(kCloseDelay);
}

PiranhaPlaceTutor* PiranhaPlaceTutor::create(const std::string& name) { return make<PiranhaPlaceTutor>(name); }

PiranhaPlaceTutor::PiranhaPlaceTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kInLevel, "res/tutorial/piranha_place_tutor", "", kCloseDelay) {}

void PiranhaPlaceTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    if (PiranhaAquarium* fish = aquarium()) {
        placeTarget(hole("hole"), fish->getWorldPosition());
        fish->showPiranhaOnTop(true);
    }
    setVisibleBoss(false);
}

void PiranhaPlaceTutor::hideTutor() {
    setVisibleBoss(true);
    if (PiranhaAquarium* fish = aquarium()) fish->showPiranhaOnTop(false);
    PiranhaStepTutor::hideTutor();
}

PiranhaChargeTutor* PiranhaChargeTutor::create(const std::string& name) { return make<PiranhaChargeTutor>(name); }

PiranhaChargeTutor::PiranhaChargeTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kInLevel, "res/tutorial/piranha_charge_tutor", "", kCloseDelay) {}

void PiranhaChargeTutor::loadTutor() {
    PiranhaStepTutor::loadTutor();
    chargeListener = events().listen(shooter_event::kStartUpdatePiranha, [this] { piranhaCharge(); });
}

void PiranhaChargeTutor::releaseTutor() {
    chargeListener = {};
    PiranhaStepTutor::releaseTutor();
}

void PiranhaChargeTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    if (const PiranhaAquarium* fish = aquarium()) placeTarget(hole("hole"), fish->getWorldPosition());
    layout->setVisible(false);
}

void PiranhaChargeTutor::piranhaCharge() {
    layout->setVisible(true);
    setVisibleBoss(false);
    ready = true;
    elapsed = 0;
}

void PiranhaChargeTutor::onClose() {
    if (ready) closeAfter(kCloseDelay);
}

void PiranhaChargeTutor::hideTutor() {
    setVisibleBoss(true);
    PiranhaStepTutor::hideTutor();
}

PiranhaUseTutor* PiranhaUseTutor::create(const std::string& name) { return make<PiranhaUseTutor>(name); }

PiranhaUseTutor::PiranhaUseTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kInLevel, "res/tutorial/piranha_use_tutor", "cursore", kCloseDelay) {}

void PiranhaUseTutor::loadTutor() {
    PiranhaStepTutor::loadTutor();
    updateListener = events().listen(shooter_event::kUpdatePiranha, [this] { onPiranhaUpdate(); });
}

void PiranhaUseTutor::releaseTutor() {
    updateListener = {};
    PiranhaStepTutor::releaseTutor();
}

void PiranhaUseTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    playCursor("tap");
    if (const PiranhaAquarium* fish = aquarium()) placeTarget(hole("hole"), fish->getWorldPosition());
    layout->setVisible(false);
}

void PiranhaUseTutor::onPiranhaUpdate() {
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game && game->isPiranhaEnabled())) return;
    if (game->getBoosterBehaviour()->isPiranhaCharged()) onPiranhaFullCharge();
}

void PiranhaUseTutor::onPiranhaFullCharge() {
    layout->setVisible(true);
    setVisibleBoss(false);
    ready = true;
    elapsed = 0;
}

void PiranhaUseTutor::onClose() {
    if (!ready || elapsed < kCloseDelay) return;
    if (ShooterScene* scene = ShooterScene::getSceneInstance(); ENGINE_CHECK(scene)) scene->fakeClickOnPiranha();
    closeAfter(kCloseDelay);
}

void PiranhaUseTutor::hideTutor() {
    setVisibleBoss(true);
    PiranhaStepTutor::hideTutor();
}
