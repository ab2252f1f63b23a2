#include "tutorial/TutorialController.h"

TutorialController* TutorialController::getInstance() {
    static TutorialController instance;
    return &instance;
}
