#include "Window/WindowController.h"

#include "Window/WindowRegistry.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "map/LocationsController.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/GameTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Popups that need no input.
constexpr auto kFirst = "quests_blocked_pop";
constexpr auto kSecond = "collections_blocked_pop";
constexpr auto kKept = "bank_pop";

class Popups : public GameTest {
protected:
    void SetUp() override { launchToMenu(); }

    static std::vector<std::string> onScreen() {
        std::vector<std::string> ids;
        WindowController::getModalLayer()->walk([&](Node& node) {
            if (const auto* window = dynamic_cast<Window*>(&node)) ids.push_back(window->getId());
        });
        return ids;
    }

    static int dimming() { return WindowController::getModalLayer()->getOpacity(); }
};

TEST_F(Popups, OneWaitsItsTurnUnlessItAsksToShowAtOnce) {
    Window* first = WindowController::create(kFirst, false, 1);
    WindowController::create(kSecond);
    WindowController::create(kKept, true);
    EXPECT_THAT(onScreen(), ElementsAre(kFirst, kKept));
    EXPECT_EQ(dimming(), 128);

    EXPECT_EQ(WindowController::create(kFirst, true, 2), first);
    EXPECT_EQ(first->getUserData().valueOr(0), 1);
    EXPECT_EQ(WindowController::create("no_such_pop"), nullptr);

    run("wait 1; back; wait 1; back; wait 1");
    EXPECT_THAT(onScreen(), ElementsAre(kSecond));
    run("tap Button_closePopUp; until clear");
    EXPECT_EQ(dimming(), 0);
}

TEST_F(Popups, AHigherPriorityIsStackedAbove) {
    WindowController::create(kFirst)->priority = 1;
    WindowController::create(kSecond, true);
    EXPECT_THAT(onScreen(), ElementsAre(kSecond, kFirst));
}

TEST_F(Popups, AClosedPopupLivesToTheEndOfTheFrame) {
    const WeakPtr<Window> popup = WindowController::create(kFirst);
    // Nothing but the controller holds a popup that waits its turn.
    const WeakPtr<Window> waiting = WindowController::create(kSecond);
    WindowController::create(kKept, true);
    game().step();

    WindowController::closeAll();
    EXPECT_THAT(Driver::popupIds(), IsEmpty());
    EXPECT_TRUE(popup);
    EXPECT_TRUE(waiting);
    game().step();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(waiting);
}

TEST_F(Popups, AKeptPopupThatWasClosedWhileHidingOpensAfresh) {
    Window* popup = WindowController::create(kKept);
    run("wait 1");
    EXPECT_TRUE(popup->animationHide());
    EXPECT_FALSE(popup->animationHide());
    EXPECT_FALSE(popup->callFunction("closePopUp"));
    WindowController::closeAll();
    run("wait 1");

    EXPECT_EQ(WindowController::create(kKept), popup);
    run("until popup bank_pop; wait 1");
    EXPECT_THAT(onScreen(), ElementsAre(kKept));
}

TEST_F(Popups, TheBackKeyAsksBeforeQuittingUnlessATutorialForbidsIt) {
    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_BACK_KEY, true);
    run("back");
    GameController::getCurrentLayer()->quite(nullptr);
    EXPECT_THAT(Driver::popupIds(), IsEmpty());

    TutorialManager::getInstance()->setStateParam(TUTOR_STATE_NO_BACK_KEY, false);
    run("tap Button_menu; wait 1; back; until popup game_quite_pop");
    EXPECT_FALSE(GameController::getCurrentLayer()->menuShown);
}

TEST_F(Popups, APopupOrASaveMayArriveAtAnyMomentOfASwitch) {
    for (const SCENE_TYPE target : {SCENE_TYPE::LEVEL, SCENE_TYPE::MAP}) {
        GameController* controller = GameController::getInstance();
        controller->activateScene(target, true,
                                  target == SCENE_TYPE::LEVEL ? ShooterSceneLoadingParams::create() : nullptr);
        game().until("the switch", [&] {
            WindowController::create(kFirst, true)->close();
            PlayerData::getInstance()->updateServerSave(R"({"levels":{}, "inventory":{}})");
            return !controller->isSwitching();
        });
        run("wait 0.1");
        WindowController::closeAll();
    }
    EXPECT_EQ(Driver::sceneName(), "GlobalMapScene");
}

TEST_F(Popups, EveryRegisteredPopupBuildsItsLayout) {
    run("level 1");
    LevelData level = ShooterScene::getShooterGame()->getLevelData();
    level.infoPopup = "info_frozen";
    level.rewardPopup = "reward_addBalls";
    const Payload marker = LocationsController::getInstance()->getMarkerByLabelId(1, "");
    const std::map<std::string, Payload> inputs = {
        {"level_pop", marker},
        {"paywall_pop", marker},
        {"popup_level_intro", level},
        {"popup_level_reward", level},
        {"level_complete_pop", GameProgressInfo{}},
        {"level_complete_with_pearls_pop", GameProgressInfo{}},
    };

    EXPECT_EQ(windowFactories().size(), 56u);
    for (const auto& [id, factory] : windowFactories()) {
        const RefPtr popup = factory(id, true);
        if (!popup) continue;
        EXPECT_EQ(popup->getId(), id);
        if (inputs.contains(id)) popup->setUserData(inputs.at(id));
        popup->show();
        EXPECT_GT(popup->getPanel()->getChildrenCount(), 0u) << id;
    }
}

}  // namespace
