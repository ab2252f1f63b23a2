#include "tutorial/MapFeatureTutors.h"

#include "Window/DialogCollections.h"
#include "Window/WindowController.h"
#include "Window/WindowQuests.h"
#include "app/GameScene.h"
#include "map/GlobalMap.h"
#include "quests/QuestController.h"

using namespace engine;

namespace {

constexpr TutorialBase::Traits kOnMapButton{
    .once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY | TUTOR_STATE_NO_MAP_TASKS};
constexpr TutorialBase::Traits kOverPopup{.once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY};
// The stars screen comes back until the progress screen, which follows it, has been seen.
constexpr TutorialBase::Traits kOverPopupUnsaved{.once = true, .state = TUTOR_STATE_NO_BACK_KEY};
constexpr TutorialBase::Traits kOverPopupTimed{
    .once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY, .needUpdate = true};

// The hand stands beside a quest's goal slot, over its chest, and left of a fair panel at the screen's right edge.
constexpr Vec2 kQuestHandOffset(200, 0);
constexpr Vec2 kFairHandOffset(-85, 0);
// A fair panel slides in within 2.4 s; one that keeps moving for longer is taken where it is.
constexpr float kLongestSlide = 3;

/// The map when it is the running scene; reported otherwise.
GlobalMap* runningMap(const char* handler) {
    const BaseGameScene* scene = GameScene::runningLayer();
    if (scene && scene->getSceneName() == "GlobalMapScene") return GlobalMap::getMapInstance();
    reportAssertion(__FILE__, handler, __LINE__);
    return nullptr;
}

/// The popup, reported when it is not on show.
template <class Popup>
Popup* shownPopup() {
    Popup* popup = Popup::getInstance();
    ENGINE_CHECK(popup->isShown());
    return popup;
}

TutorialManager* manager() { return TutorialManager::getInstance(); }

}  // namespace

void MapFeatureTutor::placeTarget(Vec2 world, Vec2 cursorShift) {
    pokeHoleAt(hole("hole"), world);
    moveTo(cursor, world, cursorShift);
    moveTo(textPanel, world);
    if (touchBlock) moveTo(touchPanel, world);
    standClear();
}

// The map's buttons.

MapButtonTutor::MapButtonTutor(std::string name)
    : MapFeatureTutor(std::move(name), kOnMapButton, "res/tutorial/achieve_btn_tutor") {}

void MapButtonTutor::showTutor(Node* holder) {
    MapFeatureTutor::showTutor(holder);
    playCursor("tap");
    if (const GlobalMap* map = runningMap("showTutor")) placeTarget(target(*map));
}

void MapButtonTutor::clickOnAchieveBtn() {
    // The screen goes first: its restrictions would keep the popup shut.
    manager()->hideCurretTutorial(this);
    if (GlobalMap* map = runningMap("clickOnAchieveBtn")) press(*map);
}

AchieveBtnTutor* AchieveBtnTutor::create(std::string name) { return make<AchieveBtnTutor>(std::move(name)); }

Vec2 AchieveBtnTutor::target(const GlobalMap& map) const { return map.getLocalHubQuestsBtnWSPos(); }

void AchieveBtnTutor::press(GlobalMap& map) const { map.showQuestDialog(); }

CollectionsBtnTutor* CollectionsBtnTutor::create(std::string name) {
    return make<CollectionsBtnTutor>(std::move(name));
}

Vec2 CollectionsBtnTutor::target(const GlobalMap& map) const { return map.getLocalHubCollectionsBtnWSPos(); }

void CollectionsBtnTutor::press(GlobalMap& map) const { map.showCollectionsDialog(); }

// The popups' two steps.

void PopupStepTutor::loadTutor() {
    MapFeatureTutor::loadTutor();
    listener = events().listen(Window::EVENT_SHOW_DONE, [this](const Event& event) { onWindowAnimationDone(event); });
}

void PopupStepTutor::releaseTutor() {
    listener.reset();
    waiting = false;
    MapFeatureTutor::releaseTutor();
}

void PopupStepTutor::showTutor(Node* holder) {
    MapFeatureTutor::showTutor(holder);
    playCursor("show");
    if (cursor) cursor->setVisible(false);
    if (textPanel) textPanel->setVisible(false);
    waiting = true;
}

void PopupStepTutor::onClose() {
    if (ready) manager()->hideCurretTutorial(this);
}

void PopupStepTutor::pointAt(Vec2 world, Vec2 cursorShift) {
    placeTarget(world, cursorShift);
    if (cursor) cursor->setVisible(true);
    if (textPanel) textPanel->setVisible(true);
    standClear();
    ready = true;
}

void PopupStepTutor::onWindowAnimationDone(const Event& /*event*/) {
    // Whichever popup finished its show animation first.
    if (!std::exchange(waiting, false)) return;
    showSecondStep();
}

QuestsPopupTutor* QuestsPopupTutor::create(std::string name) { return make<QuestsPopupTutor>(std::move(name)); }

QuestsPopupTutor::QuestsPopupTutor(std::string name)
    : PopupStepTutor(std::move(name), kOverPopup, "res/tutorial/quests_popup_tutor") {}

namespace {

/// What the quests popup's words and hand leave readable: the popup's title and every quest but the one pointed at.
std::vector<const Node*> otherQuests(int pointed) {
    const WindowQuests* popup = WindowQuests::getInstance();
    std::vector<const Node*> kept{popup->findNode("lbl_title")};
    constexpr int kGoalSlots = 3;  // goal_1 to goal_3
    for (int i = 0; i < kGoalSlots; ++i) {
        if (i != pointed) kept.push_back(popup->findNode(format("goal_%i", i + 1)));
    }
    return kept;
}

}  // namespace

std::vector<const Node*> QuestsPopupTutor::keptClear() const { return otherQuests(0); }

std::vector<const Node*> QuestsCompletePopupTutor::keptClear() const {
    return otherQuests(QuestController::getInstance()->getIndexFinishedQuest());
}

void QuestsPopupTutor::showSecondStep() {
    pointAt(shownPopup<WindowQuests>()->getQuestGoalNodeWSPos(0), kQuestHandOffset);
}

QuestsCompletePopupTutor* QuestsCompletePopupTutor::create(std::string name) {
    return make<QuestsCompletePopupTutor>(std::move(name));
}

QuestsCompletePopupTutor::QuestsCompletePopupTutor(std::string name)
    : PopupStepTutor(std::move(name), kOverPopup, "res/tutorial/quests_complete_popup_tutor") {}

void QuestsCompletePopupTutor::showSecondStep() {
    const WindowQuests* popup = shownPopup<WindowQuests>();
    const int finished = QuestController::getInstance()->getIndexFinishedQuest();
    ready = true;
    if (finished < 0) {
        // The quest was taken meanwhile: nothing to point at, and any tap closes the screen.
        if (touchPanel) {
            touchPanel->setAnchorPoint(Vec2());
            touchPanel->setPosition(touchPanel->getParent()->convertToNodeSpace(director().getVisibleOrigin()));
            touchPanel->setContentSize(director().getVisibleSize());
        }
        return;
    }
    placeTarget(popup->getQuestGoalNodeWSPos(finished), kQuestHandOffset);
    if (cursor) cursor->setVisible(true);
    standClear();
}

void QuestsCompletePopupTutor::clickOnChest() {
    if (!ready) return;
    const int finished = QuestController::getInstance()->getIndexFinishedQuest();
    if (finished >= 0) WindowQuests::getInstance()->fakeClickChest(finished);
    manager()->hideCurretTutorial(this);
}

void QuestsCompletePopupTutor::hideTutor() {
    if (!manager()->isTutorHasShowed("quests_popup_tutor")) manager()->forceCloseTutorial("quests_popup_tutor");
    PopupStepTutor::hideTutor();
}

CollectionsPopupStarsTutor* CollectionsPopupStarsTutor::create(std::string name) {
    return make<CollectionsPopupStarsTutor>(std::move(name));
}

CollectionsPopupStarsTutor::CollectionsPopupStarsTutor(std::string name)
    : PopupStepTutor(std::move(name), kOverPopupUnsaved, "res/tutorial/collections_popup_stars_tutor") {}

namespace {

/// What the collections popup's words and hand leave readable: its title, the pictures to choose from, and the stars'
/// bar or the pieces, whichever the screen does not point at.
std::vector<const Node*> collectionsKeptClear(const char* besides) {
    const DialogCollections* popup = DialogCollections::getInstance();
    std::vector<const Node*> kept{popup->findNode("lbl_title")};
    for (int i = 2; i <= 4; ++i) kept.push_back(popup->findNode(format("collection_preview_%i", i)));
    kept.push_back(popup->findNode(besides));
    return kept;
}

}  // namespace

std::vector<const Node*> CollectionsPopupStarsTutor::keptClear() const {
    return collectionsKeptClear("Panel_goal_total");
}

void CollectionsPopupStarsTutor::showSecondStep() { pointAt(shownPopup<DialogCollections>()->getStarsNodeWSPos()); }

// The rest.

CollectionsPopupProgressTutor* CollectionsPopupProgressTutor::create(std::string name) {
    return make<CollectionsPopupProgressTutor>(std::move(name));
}

CollectionsPopupProgressTutor::CollectionsPopupProgressTutor(std::string name)
    : MapFeatureTutor(std::move(name), kOverPopupTimed, "res/tutorial/collections_popup_progress_tutor", kCloseDelay) {}

std::vector<const Node*> CollectionsPopupProgressTutor::keptClear() const { return collectionsKeptClear("Panel_goal"); }

void CollectionsPopupProgressTutor::showTutor(Node* holder) {
    MapFeatureTutor::showTutor(holder);
    playCursor("show");
    placeTarget(shownPopup<DialogCollections>()->getProgressNodeWSPos());
    elapsed = 0;
}

StartFairTutor* StartFairTutor::create(std::string name) { return make<StartFairTutor>(std::move(name)); }

StartFairTutor::StartFairTutor(std::string name)
    : MapFeatureTutor(std::move(name), kOverPopup, "res/tutorial/start_fair_tutor") {}

void StartFairTutor::showTutor(Node* holder) {
    MapFeatureTutor::showTutor(holder);
    playCursor("show");
    elapsed = 0;
    if (placeOnPanel()) return;
    if (cursor) cursor->setVisible(false);
    scheduleUpdate();
}

void StartFairTutor::update(float dt) {
    MapFeatureTutor::update(dt);
    if (!placeOnPanel()) return;
    if (cursor) cursor->setVisible(true);
    standClear();
    unscheduleUpdate();
}

bool StartFairTutor::placeOnPanel() {
    const GlobalMap* map = runningMap("showTutor");
    const Node* panel = map ? map->getFirstVisibleFairPanel() : nullptr;
    // With every panel hidden the darkness covers the map whole, and the touch panel stays where the layout has it.
    if (!panel || !ENGINE_CHECK(panel->getParent())) return true;
    if (panel->getNumberOfRunningActions() > 0 && elapsed < kLongestSlide) return false;
    placeTarget(panel->getParent()->convertToWorldSpace(panel->getPosition()), kFairHandOffset);
    return true;
}

std::vector<const Node*> StartFairTutor::keptClear() const {
    const BaseGameScene* scene = GameScene::runningLayer();
    if (!scene || scene->getSceneName() != "GlobalMapScene") return {};
    const Node* panel = GlobalMap::getMapInstance()->getFirstVisibleFairPanel();
    return {panel ? panel->findNode("lbl_timer") : nullptr};
}

void StartFairTutor::releaseTutor() {
    unscheduleUpdate();
    MapFeatureTutor::releaseTutor();
}

void StartFairTutor::onClose() { manager()->hideCurretTutorial(this); }

ComboEventTutor* ComboEventTutor::create(std::string name) { return make<ComboEventTutor>(std::move(name)); }

ComboEventTutor::ComboEventTutor(std::string name) : TutorialBase(std::move(name), kOverPopup) {}

void ComboEventTutor::showTutor(Node* holder) {
    TutorialBase::showTutor(holder);
    // The popup's close hides this screen.
    WindowController::create("info_combo", false);
}

BulletSwapTutor* BulletSwapTutor::create(std::string name) { return make<BulletSwapTutor>(std::move(name)); }
