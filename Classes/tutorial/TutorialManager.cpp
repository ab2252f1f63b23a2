#include "tutorial/TutorialManager.h"

#include "data/PlayerData.h"
#include "tutorial/TutorialBase.h"

using namespace engine;

// The registrations and the routing come with the tutorial screens; until then no notification starts one.

namespace {

constexpr auto kShownTutors = "tutors";
constexpr auto kTemporaryFlags = "old_tutors";

}  // namespace

TutorialManager* TutorialManager::getInstance() { return &immortal<TutorialManager>(); }

void TutorialManager::removeInstance() { getInstance()->fullClear(); }

void TutorialManager::init() {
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
    PlayerData::getInstance()->restoreTutorial();
}

void TutorialManager::onTutorNotify(const TutorNotify& /*notify*/) {}

void TutorialManager::hideCurretTutorial(TutorialBase* /*tutor*/) {}

void TutorialManager::hideCurretTutorialByName(const std::string& /*name*/) {}

void TutorialManager::forceCloseTutorial(const std::string& /*name*/) {}

Node* TutorialManager::getHolder() const { return nullptr; }

bool TutorialManager::isTutorHasShowed(const std::string& /*name*/) const { return false; }

TutorialBase* TutorialManager::getTutorByName(const std::string& /*name*/) const { return nullptr; }

bool TutorialManager::getTutorFlagTmp(const std::string& key) const {
    const auto flag = tutorFlagsTmp.find(key);
    return flag != tutorFlagsTmp.end() && flag->second;
}

void TutorialManager::setStateParam(unsigned bits, bool on) {
    stateParams = on ? stateParams | bits : stateParams & ~bits;
}

std::string TutorialManager::serialize() {
    Json flags = Json::array();
    for (const auto& [name, showed] : tutorFlagsTmp) flags.push(Json::object({{"name", name}, {"showed", showed}}));
    return Json::object({{kShownTutors, Json::array()}, {kTemporaryFlags, flags}}).dump();
}

void TutorialManager::deserialize(const std::string& text) {
    const Json saved = Json::parse(text).value_or(Json());
    for (const Json& entry : saved[kTemporaryFlags].elements()) {
        if (entry["name"].isString() && entry.has("showed"))
            tutorFlagsTmp[entry["name"].asString()] = entry["showed"].asBool();
    }
}

void TutorialManager::reset() {
    PlayerData::deleteKey(PlayerData::KEY_TUTORIAL);
    fullClear();
}

void TutorialManager::updateServerSave(const std::string& text) {
    fullClear();
    deserialize(text);
    PlayerData::getInstance()->storeTutorial(false);
}

void TutorialManager::fullClear() {
    registeredTutors.clear();
    tutorFlagsTmp.clear();
    currentTutor = nullptr;
    stateParams = 0;
}

// The map's feature tutorials.

void TutorialManager::initAchieveBtnTutor() {}

void TutorialManager::initQuestsPopupTutor() {}

void TutorialManager::initQuestsCompletePopupTutor() {}

void TutorialManager::initCollectionsBtnTutor() {}

void TutorialManager::initCollectionsPopupStarsTutor() {}

void TutorialManager::initCollectionsPopupProgressTutor() {}

void TutorialManager::initStartFairTutor() {}

void TutorialManager::initComboEventTutor() {}

void TutorialManager::initBulletSwapTutor() {}
