#include "tutorial/TutorialManager.h"

#include "tutorial/TutorialBase.h"

// The registrations of the piranha and pearls, special-bubble and boss tutorials.

void TutorialManager::initPearlsPlaceTutor() {}

void TutorialManager::initPiranhaBuyTutor() {}

void TutorialManager::initPiranhaStartBtnTutor() {}

void TutorialManager::initPiranhaPlaceTutor() {}

void TutorialManager::initPiranhaChargeTutor() {}

void TutorialManager::initPiranhaUseTutor() {}

void TutorialManager::initSphereBossKillShotTutor() {}

void TutorialManager::initSphereBossKillShotTutor1() {}

void TutorialManager::initGhostTutor() {}

void TutorialManager::initGhostTakeAwayBallTutor() {}

void TutorialManager::initDiamondTutor() {}
