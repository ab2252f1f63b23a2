#include "tutorial/ShotTutors.h"
#include "tutorial/TutorialManager.h"

// The registrations of the shot tutorials of the first levels.

namespace {

constexpr auto kLevelScene = "GameScene";

TutorConditionPtr inTheLevel() { return TCMatchScene::create(kLevelScene); }
TutorConditionPtr notSkipped() { return TCTutorsSkippedOnLevel::create(false); }

}  // namespace

void TutorialManager::initFirstShotTutor() {
    registerTutor(FirstShotTutor::create("first_shot_tutor"),
                  conditionList(inTheLevel(), TCMatchLevel::create(1), notSkipped()),
                  std::make_unique<TNInfoPopupClose>());
}

void TutorialManager::initKnodTutor() {
    registerTutor(KnotTutor::create("knot_tutor"), conditionList(inTheLevel()),
                  std::make_unique<TNTutorMsgHide>("first_shot_tutor"));
}

void TutorialManager::initRicochetShotTutor() {
    registerTutor(RicochetShotTutor::create("ricochet_shot_tutor"),
                  conditionList(inTheLevel(), TCMatchLevel::create(2), notSkipped()),
                  std::make_unique<TNInfoPopupClose>());
}

// Offered as the level scene enters, before its field starts: the level number comes from the level data.
void TutorialManager::initBallSwapTutor() {
    registerTutor(BallSwapTutor::create("ball_swap_tutor"), conditionList(TCMatchLevel::create(3), notSkipped()),
                  std::make_unique<TNSceneEnter>(kLevelScene));
}
