/*
 * Answers the yes-or-no questions that decide whether a tutorial is offered. Each condition keeps
 * just the arguments given to create and reads the managers, the scene or the field anew on every
 * check, so an answer holds for that moment only. Conditions about the running field answer false
 * when there is no game.
 */
#include "tutorial/TutorCondition.h"

#include "Window/WindowController.h"
#include "app/GameController.h"
#include "app/GameScene.h"
#include "game/PlayerInventory.h"
#include "game/events/EventsController.h"
#include "quests/CollectionController.h"
#include "quests/QuestController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kAddPearlsButton = "Button_addPearls";

}  // namespace

TutorConditionPtr TCTutorHasShowed::create(std::string name, bool inverse) {
    return std::make_unique<TCTutorHasShowed>(std::move(name), inverse);
}

// Comparing with inverse flips the answer when it is set: a shown tutorial gives true != false, so
// true, and with inverse true != true, so false.
bool TCTutorHasShowed::check() const { return TutorialManager::getInstance()->isTutorHasShowed(name) != inverse; }

TutorConditionPtr TCMatchScene::create(std::string sceneName) {
    return std::make_unique<TCMatchScene>(std::move(sceneName));
}

bool TCMatchScene::check() const {
    const Scene* running = director().getRunningScene();
    // No running scene is reported by the check and answers false before the name is read.
    return ENGINE_CHECK(running) && running->getName() == sceneName;
}

TutorConditionPtr TCMatchLevel::create(int level) { return std::make_unique<TCMatchLevel>(level); }

bool TCMatchLevel::check() const {
    const ShooterGame* game = ShooterScene::getShooterGame();
    // The level number alone is not enough, as a level with the same number may be played under
    // another map prefix; an empty prefix is required.
    return game && game->getLevelData().number == level && GameController::getInstance()->mapPrefix.empty();
}

TutorConditionPtr TCTutorsSkippedOnLevel::create(bool skipped) {
    return std::make_unique<TCTutorsSkippedOnLevel>(skipped);
}

bool TCTutorsSkippedOnLevel::check() const {
    const ShooterScene* scene = ShooterScene::getSceneInstance();
    // Without a scene the level counts as not skipped, so a condition made with skipped = false
    // holds there and one made with true does not.
    return (scene && scene->isTutorSkippedOnCurrentLevel()) == skipped;
}

TutorConditionPtr TCCountPassedFairs::create(int count) { return std::make_unique<TCCountPassedFairs>(count); }

// The match is exact: a condition for 2 fails at 1 and fails again at 3.
bool TCCountPassedFairs::check() const { return EventsController::getInstance()->GetCountPassedFairs() == count; }

// Defines just create for a kind. A new kind also needs its declaration in the header, a line in
// the list below and its own check.
#define VELMORA_PLAIN_CONDITION_CREATE(Kind) \
    TutorConditionPtr Kind::create() { return std::make_unique<Kind>(); }

VELMORA_PLAIN_CONDITION_CREATE(TCFairEventIsRunning)
VELMORA_PLAIN_CONDITION_CREATE(TCNoWindowVisible)
VELMORA_PLAIN_CONDITION_CREATE(TCHasTopPearlsBtn)
VELMORA_PLAIN_CONDITION_CREATE(TCPiranhaAvailable)
VELMORA_PLAIN_CONDITION_CREATE(TCHasPiranhaBooster)
VELMORA_PLAIN_CONDITION_CREATE(TCQuestsActivated)
VELMORA_PLAIN_CONDITION_CREATE(TCCollectionsActivated)
VELMORA_PLAIN_CONDITION_CREATE(TCQuestsCompleted)
VELMORA_PLAIN_CONDITION_CREATE(TCQuestsNotCompleted)
VELMORA_PLAIN_CONDITION_CREATE(TCBoosterBullet)

bool TCFairEventIsRunning::check() const { return EventsController::getInstance()->GetCountRunningFairs() > 0; }

bool TCNoWindowVisible::check() const { return WindowController::isEmpty(); }

bool TCHasTopPearlsBtn::check() const {
    const BaseGameScene* scene = GameScene::runningLayer();
    // The scene is tested before its top bar is read, and a null bar makes the helper answer null,
    // which counts as no button.
    return ENGINE_CHECK(scene) && findAddPearlsButton(scene->topBar.get());
}

bool TCPiranhaAvailable::check() const {
    const InventoryResource* piranha =
        PlayerInventory::getInstance()->getResource(InventoryResourceType::BoosterPiranha);
    // A missing inventory entry is reported and counts as not available.
    return ENGINE_CHECK(piranha) && piranha->available;
}

bool TCHasPiranhaBooster::check() const {
    const ShooterGame* game = ShooterScene::getShooterGame();
    return game && game->isPiranhaEnabled();
}

bool TCQuestsActivated::check() const { return QuestController::getInstance()->isActivated(); }

bool TCCollectionsActivated::check() const { return CollectionController::getInstance()->isActivated(); }

bool TCQuestsCompleted::check() const { return QuestController::getInstance()->HasFinishedQuests(); }

// The exact opposite of TCQuestsCompleted, so at any moment one of the two holds.
bool TCQuestsNotCompleted::check() const { return !QuestController::getInstance()->HasFinishedQuests(); }

bool TCBoosterBullet::check() const {
    const ShooterGame* game = ShooterScene::getShooterGame();
    // Place 0 is the front of the cannon; the next bubble, at place 1, does not count.
    return game && game->checkBoostetInCannon(0, BONUS_BULLET);
}

// Takes a null panel and answers null for it, so callers need not test the panel first.
Node* findAddPearlsButton(Node* panel) { return panel ? panel->getChildByName(kAddPearlsButton) : nullptr; }
