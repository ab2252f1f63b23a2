#include "tutorial/TutorialManager.h"

#include "tutorial/TutorialBase.h"

// The registrations of the shot tutorials of the first levels.

void TutorialManager::initFirstShotTutor() {}

void TutorialManager::initKnodTutor() {}

void TutorialManager::initRicochetShotTutor() {}

void TutorialManager::initBallSwapTutor() {}
