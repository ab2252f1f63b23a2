#include "tests/Classes/Window/PopupTest.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

/// A pointer at a button, the level's at a bonus that the level brings and the start popup's at a booster that comes
/// with the level: its hand, at every frame, stays on screen and leaves the texts and counters around the button
/// readable, in a level the barrels' scores, the shots' counter, the waiting bubbles and the swap's arrow too, on every
/// screen's shape.
class PointerHands : public PopupTest, public testing::WithParamInterface<Size> {
protected:
    PointerHands() { options.size = GetParam(); }

    /// Checks the pointer on show, or fails with what it hides.
    void expectHandClear(const std::string& what) {
        if (!TutorialController::getInstance()->isActive()) return ADD_FAILURE() << what << ": no pointer stands";
        try {
            run("expect card clear");
        } catch (const std::exception& error) {
            ADD_FAILURE() << what << ": " << error.what();
        }
    }
};

TEST_P(PointerHands, AtABonusKeepTheBarrelsAndTheCannonsQueueReadable) {
    launchToMenu();
    // The fireball's button at the foot of the screen, under the barrels' scores and beside the swap's arrow; the
    // octopus's and the recolouring's beside it.
    for (const int level : {8, 19, 28}) {
        run(format("level %i; wait 2", level));
        expectHandClear(format("level %i", level));
    }
}

TEST_P(PointerHands, AtABoosterKeepTheStartPopupReadable) {
    launchToMenu();
    run("wait 1; tap Button_play; until scene GlobalMapScene");
    // The lessons of the pearls and the piranha, which come with these levels too, are known; the piranha has no
    // pointer of its own.
    for (const auto& lesson : TutorialManager::getInstance()->getRegisteredTutors()) lesson->setShowed(true);
    for (const char* booster : {"booster1", "booster6", "booster2", "booster5", "booster3"}) {
        const int level = GameData::getInstance()->getIntParam(format("%s_available_from", booster));
        WindowController::create("level_pop", false, marker(level));
        run("until popup level_pop; wait 1");
        expectHandClear(booster);
        run("dismiss; until clear");
        TutorialController::getInstance()->reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerHands, testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)),
                         [](const auto& screen) { return format("S%i", static_cast<int>(screen.index)); });

}  // namespace
