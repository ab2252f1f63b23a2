/*
 * Walks the player through the piranha, from the map's pearls counter and start-level popup to the
 * aquarium in a level. A show builds the layout through the base, then placeTarget moves hole,
 * hand and text onto a world point and zeroes elapsed, which the later taps are measured against.
 * The screens over the start popup place themselves again from update while that popup is covered.
 * The two waiting screens place themselves at once but stay invisible until an engine event leads
 * to reveal. What a show or reveal changes in the level, the hidden boss and the raised fish, the
 * matching hideTutor puts back.
 */
#include "tutorial/PiranhaTutors.h"

#include "Window/WindowController.h"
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

constexpr TutorialBase::Traits kOnMap{.once = true, .state = TUTOR_STATE_NO_BACK_KEY, .needUpdate = true};
// Taken by PiranhaStartBtnTutor alone; the pearls and buy screens use kOnMap, which is the same
// without save.
constexpr TutorialBase::Traits kOnMapSaved{
    .once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY, .needUpdate = true};
constexpr TutorialBase::Traits kInLevel{.needUpdate = true};

/// The piranha's meter in the level, or null outside one.
PiranhaAquarium* findAquarium() {
    const ShooterScene* scene = ShooterScene::getSceneInstance();
    return scene ? scene->getPiranhaAquarium() : nullptr;
}

/// The same, reported when missing: a screen is shown only in a level with a piranha.
PiranhaAquarium* aquarium() {
    PiranhaAquarium* found = findAquarium();
    ENGINE_CHECK(found);
    return found;
}

void setVisibleBoss(bool visible) {
    if (ShooterScene* scene = ShooterScene::getSceneInstance(); ENGINE_CHECK(scene)) scene->setVisibleBoss(visible);
}

// Compares addresses only, so the popup is never dereferenced here.
bool isStartPopupOpen() {
    const auto& windows = WindowController::getWindows();
    const WindowStartLevel* popup = WindowStartLevel::getInstance();
    return std::ranges::any_of(windows, [popup](const Window* each) { return each == popup; });
}

/// Another popup stands over it, or it has not come back on screen yet.
bool isStartPopupCovered(const WindowStartLevel& popup) { return !popup.isShown() || popup.isCovered(); }

// Reports a missing popup but still returns null, so callers have to test the result.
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
    standClear();
    // Each placing restarts the close delay. If a tap at 2 s makes the screen point at another
    // button, a tap 1 s after that is still ignored.
    elapsed = 0;
}

PearlsPlaceTutor* PearlsPlaceTutor::create(const std::string& name) { return make<PearlsPlaceTutor>(name); }

PearlsPlaceTutor::PearlsPlaceTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kOnMap, "res/tutorial/pearls_place_tutor", "cursore", kCloseDelay) {}

// Without the button the screen is still shown, but nothing is moved onto a target. The point is
// the button's middle in its own space, so an 80 by 60 button gives (40, 30) before the conversion
// to world space.
void PearlsPlaceTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    playCursor("show");
    const BaseGameScene* scene = GameController::getCurrentLayer();
    const Node* button = findAddPearlsButton(scene ? scene->topBar.get() : nullptr);
    if (!ENGINE_CHECK(button)) return;
    const Size size = button->getContentSize();
    placeTarget(hole("hole"), button->convertToWorldSpace({size.width / 2, size.height / 2}));
}

void StartPopupStepTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    playCursor("tap");
    placeOverPopup();
}

// Runs at show, on each update while waiting, and after a tap that leaves the screen open. While
// the popup is covered, the layout is hidden and the state mask is 0; both come back in the same
// call that places the target.
void StartPopupStepTutor::placeOverPopup() {
    const WindowStartLevel* popup = startLevelPopup();
    if (!popup) return;
    waiting = isStartPopupCovered(*popup);
    layout->setVisible(!waiting);
    TutorialManager::getInstance()->setStateMask(waiting ? 0 : getState());
    if (waiting) return;
    Node* spot = hole("hole");
    // The layout's hole is stretched to the wanted size: a 340 by 100 hole asked for 170 by 170
    // gets the scales 0.5 and 1.7. An empty wanted size gives scale 1, which also undoes the
    // stretch of an earlier target. The test on the hole's own size avoids dividing by zero.
    if (spot && spot->getContentSize().width > 0 && spot->getContentSize().height > 0) {
        const Size size = holeSize(*popup);
        const Size own = spot->getContentSize();
        spot->setScale(size.width > 0 ? size.width / own.width : 1, size.height > 0 ? size.height / own.height : 1);
    }
    placeTarget(spot, target(*popup));
}

void StartPopupStepTutor::update(float dt) {
    PiranhaStepTutor::update(dt);
    // The popup is polled only while waiting. Whether it is still open is asked first, so a popup
    // that has gone ends the screen instead of being waited for.
    if (!waiting) return;
    if (!isStartPopupOpen()) return TutorialManager::getInstance()->hideCurretTutorial(this);
    placeOverPopup();
}

// The button is pressed before the screen hides. When press returns false, the screen stays and is
// placed anew, which may also send it back to waiting if the press has covered the popup. With no
// popup there is nothing to press and the screen just hides.
void StartPopupStepTutor::onClose() {
    if (waiting || elapsed < kCloseDelay) return;
    if (WindowStartLevel* popup = startLevelPopup(); popup && !press(*popup)) return placeOverPopup();
    TutorialManager::getInstance()->hideCurretTutorial(this);
}

PiranhaBuyTutor* PiranhaBuyTutor::create(const std::string& name) { return make<PiranhaBuyTutor>(name); }

PiranhaBuyTutor::PiranhaBuyTutor(std::string name)
    : StartPopupStepTutor(std::move(name), kOnMap, "res/tutorial/piranha_buy_tutor", "cursore", kCloseDelay) {}

Vec2 PiranhaBuyTutor::target(const WindowStartLevel& popup) const { return popup.getBoosterPiranhaBtnPos(); }

bool PiranhaBuyTutor::press(WindowStartLevel& popup) const {
    popup.fakeClickOnBoosterPiranhaBtn();
    return true;
}

PiranhaStartBtnTutor* PiranhaStartBtnTutor::create(const std::string& name) { return make<PiranhaStartBtnTutor>(name); }

PiranhaStartBtnTutor::PiranhaStartBtnTutor(std::string name)
    : StartPopupStepTutor(std::move(name), kOnMapSaved, "res/tutorial/piranha_start_level_tutor", "cursore",
                          kCloseDelay) {}

// target, holeSize and press must branch on the same condition, or the hole would show one button
// and the tap press another.
Vec2 PiranhaStartBtnTutor::target(const WindowStartLevel& popup) const {
    return popup.canTakePiranha() ? popup.getBoosterPiranhaBtnPos() : popup.getPlayLevelBtnPos();
}

Size PiranhaStartBtnTutor::holeSize(const WindowStartLevel& popup) const {
    // As the piranha booster's own screen cuts it.
    constexpr float kBoosterHole = 170;
    return popup.canTakePiranha() ? Size(kBoosterHole, kBoosterHole) : Size();
}

// Can take two taps: the first takes the piranha and returns false, so the screen is placed again.
// Once canTakePiranha is false, the hole is over the play button at its own scale, and the next
// tap starts the level and closes the screen.
bool PiranhaStartBtnTutor::press(WindowStartLevel& popup) const {
    if (popup.canTakePiranha()) {
        popup.fakeClickOnBoosterPiranhaBtn();
        return false;
    }
    popup.fakeClickOnPlayLevelBtn();
    return true;
}

PiranhaPlaceTutor* PiranhaPlaceTutor::create(const std::string& name) { return make<PiranhaPlaceTutor>(name); }

PiranhaPlaceTutor::PiranhaPlaceTutor(std::string name)
    : PiranhaStepTutor(std::move(name), kInLevel, "res/tutorial/piranha_place_tutor", "", kCloseDelay) {}

// The raised fish and the hidden boss are both undone in hideTutor; a change to one needs its
// counterpart there.
void PiranhaPlaceTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    if (PiranhaAquarium* fish = aquarium()) {
        fish->showPiranhaOnTop(true);
        placeTarget(hole("hole"), fish->getWorldPosition());
    }
    setVisibleBoss(false);
}

// The list has one entry even without an aquarium, and that entry is then null.
std::vector<const Node*> PiranhaPlaceTutor::keptClear() const {
    const PiranhaAquarium* fish = findAquarium();
    return {fish ? fish->getFish() : nullptr};
}

void PearlsPlaceTutor::loadTutor() {
    PiranhaStepTutor::loadTutor();
    // The start popup is still flying in when this screen shows; its title is where it will stand only then.
    popupStands = events().listen(Window::EVENT_SHOW_DONE, [this] { standClear(); });
}

// The listener goes before the layout, so a late event cannot call standClear on a screen already
// torn down.
void PearlsPlaceTutor::releaseTutor() {
    popupStands.reset();
    PiranhaStepTutor::releaseTutor();
}

std::vector<const Node*> PearlsPlaceTutor::keptClear() const {
    // The popup's title says which level the pearls are for.
    const WindowStartLevel* popup = WindowStartLevel::getInstance();
    return {popup ? popup->findNode("title/label") : nullptr};
}

void PiranhaPlaceTutor::hideTutor() {
    setVisibleBoss(true);
    // A level that is left takes its aquarium along before its screen goes.
    if (PiranhaAquarium* fish = findAquarium()) fish->showPiranhaOnTop(false);
    PiranhaStepTutor::hideTutor();
}

PiranhaWaitTutor::PiranhaWaitTutor(std::string name, std::string layoutPath, std::string cursorName, const char* event)
    : PiranhaStepTutor(std::move(name), kInLevel, std::move(layoutPath), std::move(cursorName), kCloseDelay),
      event(event) {}

// The listener captures this and lives until releaseTutor. It is not dropped after the first
// event, so onWaitEvent can run several times.
void PiranhaWaitTutor::loadTutor() {
    PiranhaStepTutor::loadTutor();
    listener = events().listen(event, [this] { onWaitEvent(); });
}

void PiranhaWaitTutor::releaseTutor() {
    listener.reset();
    PiranhaStepTutor::releaseTutor();
}

// The target is placed now, while unseen; reveal only makes the layout visible and does not read
// the aquarium's position again.
void PiranhaWaitTutor::showTutor(Node* holder) {
    PiranhaStepTutor::showTutor(holder);
    if (cursor) playCursor("tap");
    if (const PiranhaAquarium* fish = aquarium()) placeTarget(hole("hole"), fish->getWorldPosition());
    layout->setVisible(false);
}

// Time has been counted since the show, so without the reset an event that comes 10 s later would
// leave the screen open to an immediate tap. A repeated call restarts the delay.
void PiranhaWaitTutor::reveal() {
    layout->setVisible(true);
    setVisibleBoss(false);
    ready = true;
    elapsed = 0;
}

void PiranhaWaitTutor::hideTutor() {
    setVisibleBoss(true);
    PiranhaStepTutor::hideTutor();
}

PiranhaChargeTutor* PiranhaChargeTutor::create(const std::string& name) { return make<PiranhaChargeTutor>(name); }

PiranhaChargeTutor::PiranhaChargeTutor(std::string name)
    : PiranhaWaitTutor(std::move(name), "res/tutorial/piranha_charge_tutor", "", shooter_event::kStartUpdatePiranha) {}

// Until the event has come, taps are dropped here, since the delay alone may have run out while
// the screen was still invisible.
void PiranhaChargeTutor::onClose() {
    if (ready) closeAfter(kCloseDelay);
}

PiranhaUseTutor* PiranhaUseTutor::create(const std::string& name) { return make<PiranhaUseTutor>(name); }

PiranhaUseTutor::PiranhaUseTutor(std::string name)
    : PiranhaWaitTutor(std::move(name), "res/tutorial/piranha_use_tutor", "cursore", shooter_event::kUpdatePiranha) {}

// Runs at each update of the meter, but anything short of a full charge leaves the screen hidden.
void PiranhaUseTutor::onPiranhaUpdate() {
    const ShooterGame* game = ShooterScene::getShooterGame();
    if (!ENGINE_CHECK(game && game->isPiranhaEnabled())) return;
    // Each further event at full charge starts the delay again.
    if (game->getBoosterBehaviour()->isPiranhaCharged()) onPiranhaFullCharge();
}

void PiranhaUseTutor::onClose() {
    if (!ready || elapsed < kCloseDelay) return;
    // The fish's attack tells of the full meter once more, which would start the delay again.
    if (ShooterScene* scene = ShooterScene::getSceneInstance(); ENGINE_CHECK(scene)) scene->fakeClickOnPiranha();
    // Hides directly instead of through closeAfter, because the click above may have run reveal
    // and set elapsed back to 0.
    TutorialManager::getInstance()->hideCurretTutorial(this);
}
