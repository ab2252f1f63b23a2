/*
 * Runs one tutorial screen at a time out of an ordered list. A notification goes to the current
 * screen if there is one; otherwise the first registered screen that accepts it, and whose
 * conditions hold, is shown on the running scene's holder. A normal close clears the shared
 * restriction mask and offers the closed screen's name as a new notification, so that one screen
 * can lead to the next. The list has to be filled before saved state is read, because saved
 * entries find their screens by name.
 */
#include "tutorial/TutorialManager.h"

#include "app/GameController.h"
#include "app/GameScene.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "social/SocialManager.h"
#include "tutorial/MapFeatureTutors.h"
#include "tutorial/TutorialBase.h"

using namespace engine;

namespace {

// Keys of the stored JSON: after a change here, `deserialize` would no longer find what earlier
// saves hold.
constexpr auto kShownTutors = "tutors";
constexpr auto kTemporaryFlags = "old_tutors";
constexpr auto kComplete = "complete";
constexpr auto kSkip = "skip";

TutorConditionPtr onTheMap() { return TCMatchScene::create("GlobalMapScene"); }

std::unique_ptr<TutorNotify> onEnteringTheMap() { return std::make_unique<TNSceneEnter>("GlobalMapScene"); }

}  // namespace

TutorialManager* TutorialManager::getInstance() { return &immortal<TutorialManager>(); }

// The instance itself stays and only its state is emptied, so no screen can start until `init` has
// run again.
void TutorialManager::removeInstance() { getInstance()->fullClear(); }

void TutorialManager::init() {
    // The order is a priority: when one notification suits several screens, the earliest
    // registered is shown.
    initFirstShotTutor();
    initKnodTutor();
    initRicochetShotTutor();
    initBallSwapTutor();
    initPearlsPlaceTutor();
    initPiranhaBuyTutor();
    initPiranhaStartBtnTutor();
    initPiranhaPlaceTutor();
    initPiranhaChargeTutor();
    initPiranhaUseTutor();
    initAchieveBtnTutor();
    initQuestsPopupTutor();
    initQuestsCompletePopupTutor();
    initCollectionsBtnTutor();
    initCollectionsPopupStarsTutor();
    initCollectionsPopupProgressTutor();
    initSphereBossKillShotTutor();
    initStartFairTutor();
    initSphereBossKillShotTutor1();
    initGhostTutor();
    initGhostTakeAwayBallTutor();
    initDiamondTutor();
    initComboEventTutor();
    // Comes last, since the stored part refers to screens that must already be in the list.
    PlayerData::getInstance()->restoreTutorial();
}

void TutorialManager::registerTutor(TutorialBase* screen, std::vector<TutorConditionPtr> conditions,
                                    std::unique_ptr<TutorNotify> trigger) {
    if (!ENGINE_CHECK(screen)) return;
    for (TutorConditionPtr& condition : conditions) {
        // A null condition is left out and the screen is still registered, so it then starts
        // without that restriction.
        if (ENGINE_CHECK(condition)) screen->addCondition(std::move(condition));
    }
    screen->addTrigger(std::move(trigger));
    registeredTutors.emplace_back(screen);
}

void TutorialManager::onTutorNotify(const TutorNotify& notify) {
    if (currentTutor) {
        // A screen left behind in a scene that goes would start its follow-up there, out of sight and in the way.
        if (notify.getType() == TutorNotifyType::SceneExit) return closeCurrentTutor(nullptr, false);
        // The screen's answer is ignored here: while one is current, no notification can start
        // another.
        currentTutor->onTutorNotify(notify);
        return;
    }
    for (const RefPtr<TutorialBase>& tutor : registeredTutors) {
        if (tutor->isOnce() && tutor->isShowed()) continue;
        // The trigger is tried first, so conditions are evaluated only for screens that this
        // notification concerns.
        if (!tutor->onTutorNotify(notify) || !tutor->checkTutorCondition()) continue;
        Node* holder = getHolder();
        // Without a holder the whole search ends, as no later screen would have a place either;
        // nothing has been marked as current yet.
        if (!ENGINE_CHECK(holder)) return;
        tutorShowing = true;
        // Current before it shows, so that a screen may close itself while it is being shown.
        currentTutor = tutor.get();
        trace("tutor %s", tutor->getName().c_str());
        tutor->showTutor(holder);
        return;
    }
}

void TutorialManager::hideCurretTutorial(TutorialBase* tutor) { closeCurrentTutor(tutor, true); }

void TutorialManager::closeCurrentTutor(TutorialBase* tutor, bool followUp) {
    if (!currentTutor) return;
    // Whichever screen is passed, the one closed below is the current one.
    ENGINE_CHECK(!tutor || tutor == currentTutor);
    // This reference keeps the screen alive until the end of the close, even if hiding it leads to
    // the list being emptied.
    const RefPtr<TutorialBase> closing = currentTutor;
    const std::string name = closing->getName();
    logTutorialStep(GameScene::runningLayer(), name, kComplete);
    closing->logComplete();
    closing->hideTutor();
    tutorShowing = false;
    currentTutor = nullptr;
    stateParams = 0;
    // Sent only after `currentTutor` is null; otherwise the message would go to the closing screen
    // instead of starting a successor. Closing "collections_popup_stars_tutor", for example,
    // offers that name, which is what "collections_popup_progress_tutor" is registered to wait
    // for.
    if (followUp) onTutorNotify(TNTutorMsgHide(name));
}

void TutorialManager::hideCurretTutorialByName(const std::string& name) {
    // A late call for a screen that is no longer current does nothing, so it can't close its
    // successor.
    if (currentTutor && currentTutor->getName() == name) hideCurretTutorial(currentTutor);
}

void TutorialManager::forceCloseTutorial(const std::string& name) {
    TutorialBase* tutor = getTutorByName(name);
    if (!tutor) return;
    tutor->hideTutor();
    tutorShowing = false;
    logTutorialStep(GameController::getCurrentLayer(), name, kSkip);
}

void TutorialManager::logTutorialStep(BaseGameScene* scene, const std::string& name, const char* complete) {
    int step = 0;
    // The counter is raised before it is sent: a scene that stands at 4 logs step 5 and keeps 5.
    if (scene) step = scene->tutorialStepCount = static_cast<int16_t>(scene->tutorialStepCount + 1);
    SocialManager::getInstance()->logEventWithMapParam("Tutorial",
                                                       {{"name", name},
                                                        {"level", PlayerInventory::getActualLevel()},
                                                        {"step", std::to_string(step)},
                                                        {"complete", complete}},
                                                       "all");
}

Node* TutorialManager::getHolder() const {
    BaseGameScene* scene = GameScene::runningLayer();
    return scene ? scene->tutorHolder.get() : nullptr;
}

// An unknown name counts as not shown.
bool TutorialManager::isTutorHasShowed(const std::string& name) const {
    const TutorialBase* tutor = getTutorByName(name);
    return tutor && tutor->isShowed();
}

// Names should be unique: of two screens with the same name, only the earlier registered is found
// here, and so only that one gets its saved state back.
TutorialBase* TutorialManager::getTutorByName(const std::string& name) const {
    for (const RefPtr<TutorialBase>& tutor : registeredTutors) {
        if (tutor->getName() == name) return tutor.get();
    }
    return nullptr;
}

bool TutorialManager::getTutorFlagTmp(const std::string& key) const {
    // Looks the key up without `[]`, which would insert a false entry that `serialize` would then
    // write out.
    const auto flag = tutorFlagsTmp.find(key);
    return flag != tutorFlagsTmp.end() && flag->second;
}

void TutorialManager::setStateParam(unsigned bits, bool on) {
    // With a mask of 3 (no swap, no shot), switching `TUTOR_STATE_NO_SHOT` off gives 3 & ~2 = 1,
    // so the swap stays forbidden.
    stateParams = on ? stateParams | bits : stateParams & ~bits;
}

std::string TutorialManager::serialize() {
    Json tutors = Json::array();
    for (const RefPtr<TutorialBase>& tutor : registeredTutors) {
        // Unseen screens are simply absent from the save, while temporary flags are written with
        // either value.
        if (tutor->isSave() && tutor->isShowed())
            tutors.push(Json::object({{"name", tutor->getName()}, {"showed", true}}));
    }
    Json flags = Json::array();
    for (const auto& [name, showed] : tutorFlagsTmp) flags.push(Json::object({{"name", name}, {"showed", showed}}));
    return Json::object({{kShownTutors, tutors}, {kTemporaryFlags, flags}}).dump();
}

// Merges into the present state: a screen or flag that the text doesn't name keeps its value, and
// text that is no JSON object changes nothing. A caller that wants a replacement clears first, as
// `updateServerSave` does.
void TutorialManager::deserialize(const std::string& text) {
    ENGINE_CHECK(!registeredTutors.empty());
    const Json saved = Json::parse(text).value_or(Json());
    if (!saved.isObject()) return;
    const auto isEntry = [](const Json& entry) { return entry["name"].isString() && entry.has("showed"); };
    for (const Json& entry : saved[kShownTutors].elements()) {
        if (!isEntry(entry)) continue;
        // Entries for names that aren't registered are passed over. A "showed" that is no boolean,
        // such as the number 1, reads as false.
        if (TutorialBase* tutor = getTutorByName(entry["name"].asString()))
            tutor->setShowed(entry["showed"].isBool() && entry["showed"].asBool());
    }
    for (const Json& entry : saved[kTemporaryFlags].elements()) {
        if (isEntry(entry))
            tutorFlagsTmp[entry["name"].asString()] = entry["showed"].isBool() && entry["showed"].asBool();
    }
}

void TutorialManager::reset() {
    dropCurrentTutor();
    // The stored part has to go before `init`, which ends by restoring it and would bring the old
    // progress back.
    PlayerData::deleteKey(PlayerData::KEY_TUTORIAL);
    // `init` appends to the list, so without this each screen would be registered twice.
    fullClear();
    init();
}

void TutorialManager::updateServerSave(const std::string& text) {
    dropCurrentTutor();
    for (const RefPtr<TutorialBase>& tutor : registeredTutors) tutor->setShowed(false);
    tutorFlagsTmp.clear();
    deserialize(text);
    PlayerData::getInstance()->storeTutorial(false);
}

void TutorialManager::dropCurrentTutor() {
    if (const RefPtr<TutorialBase> dropped = currentTutor) {
        // While this is set `storeShowed` does nothing, so a screen that reports itself seen as it
        // hides can't store the outgoing state over the one taking over.
        replacingState = true;
        dropped->hideTutor();
        replacingState = false;
    }
    currentTutor = nullptr;
    tutorShowing = false;
    stateParams = 0;
}

void TutorialManager::storeShowed() {
    if (!replacingState) PlayerData::getInstance()->storeTutorial(true);
}

void TutorialManager::fullClear() {
    registeredTutors.clear();
    tutorFlagsTmp.clear();
    // A plain pointer into the list just emptied, so it must be cleared along with it. The screen
    // isn't hidden here; `reset` does that beforehand through `dropCurrentTutor`.
    currentTutor = nullptr;
    stateParams = 0;
    tutorShowing = false;
}

// The map's feature tutorials and the combo event's.

void TutorialManager::initAchieveBtnTutor() {
    registerTutor(AchieveBtnTutor::create("achieve_btn_tutor"), conditionList(TCQuestsActivated::create()),
                  onEnteringTheMap());
}

void TutorialManager::initQuestsPopupTutor() {
    registerTutor(QuestsPopupTutor::create("quests_popup_tutor"),
                  conditionList(onTheMap(), TCQuestsNotCompleted::create()), std::make_unique<TNQuestsPopupShow>());
}

void TutorialManager::initQuestsCompletePopupTutor() {
    // Waits for the same popup as "quests_popup_tutor"; the conditions on the quests decide
    // between the two.
    registerTutor(QuestsCompletePopupTutor::create("quests_complete_popup_tutor"),
                  conditionList(onTheMap(), TCQuestsCompleted::create()), std::make_unique<TNQuestsPopupShow>());
}

void TutorialManager::initCollectionsBtnTutor() {
    registerTutor(CollectionsBtnTutor::create("collections_btn_tutor"), conditionList(TCCollectionsActivated::create()),
                  onEnteringTheMap());
}

void TutorialManager::initCollectionsPopupStarsTutor() {
    registerTutor(CollectionsPopupStarsTutor::create("collections_popup_stars_tutor"),
                  conditionList(onTheMap(), TCTutorHasShowed::create("collections_popup_progress_tutor", true)),
                  std::make_unique<TNCollectionsPopupShow>());
}

void TutorialManager::initCollectionsPopupProgressTutor() {
    // Follows the stars screen directly, but only after a normal close: when that one is closed by
    // leaving the scene or dropped, its name is not announced.
    registerTutor(CollectionsPopupProgressTutor::create("collections_popup_progress_tutor"), conditionList(onTheMap()),
                  std::make_unique<TNTutorMsgHide>("collections_popup_stars_tutor"));
}

void TutorialManager::initStartFairTutor() {
    // The trigger itself names no scene, so the map is required as a condition.
    registerTutor(StartFairTutor::create("start_fair_tutor"),
                  conditionList(onTheMap(), TCNoWindowVisible::create(), TCFairEventIsRunning::create(),
                                TCCountPassedFairs::create(1)),
                  std::make_unique<TNFairUpdated>());
}

void TutorialManager::initComboEventTutor() {
    registerTutor(ComboEventTutor::create("combo_event_tutor"), conditionList(TCMatchScene::create("GameScene")),
                  std::make_unique<TNComboEventIncrement>());
}

void TutorialManager::initBulletSwapTutor() {
    registerTutor(BulletSwapTutor::create("bullet_swap_tutor"),
                  conditionList(TCMatchScene::create("GameScene"), TCBoosterBullet::create()),
                  std::make_unique<TNPlayOn>());
}
