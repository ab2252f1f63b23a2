// Every control that shows takes touches over a fingertip's square around its centre, on a tablet and on a phone.
#include "app/GameController.h"
#include "tests/support/LevelTest.h"

using namespace engine;

namespace {

constexpr float kFingertip = 80;

class TouchTargets : public LevelTest, public testing::WithParamInterface<Size> {
protected:
    TouchTargets() { options.size = GetParam(); }

    void expectFingertipSized(const std::string& where) {
        const Json small = Driver::smallTouchTargets(kFingertip);
        EXPECT_EQ(small.size(), 0u) << where << ": " << small.dump();
    }
};

TEST_P(TouchTargets, EveryControlOfTheScenesAndTheirBarsTakesAFingertip) {
    launchToMenu();
    run("wait 1");
    expectFingertipSized("the main menu");
    run("tap Button_menu; wait 1");
    expectFingertipSized("the main menu's settings");
    run("tap Button_closeGameMenu; wait 1; tap Button_play; until scene GlobalMapScene; wait 1; dismiss; wait 1");
    expectFingertipSized("the map");
    run("level 12 booster_bomb; wait 1");
    expectFingertipSized("a level");
    // Every bonus open and none in stock, so that each shows the badge that sells more.
    open({"R B G Y R B G Y R B G"}, R"({"has_bonus": [true, true, true]})");
    expectFingertipSized("a level with its bonuses");
    run("comic 1; wait 1");
    expectFingertipSized("a comic");
}

TEST_P(TouchTargets, TheLoadingScreenOfAnOfflineFirstLaunchTakesAFingertip) {
    options.offline = true;
    run("wait 3");
    EXPECT_TRUE(Driver::requireNode("Button_reconnect").isVisibleInTree());
    expectFingertipSized("the loading screen");
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargets, testing::Values(Size(768, 1024), Size(480, 852)),
                         [](const auto& screen) { return screen.index == 0 ? "Tablet" : "Phone"; });

}  // namespace
