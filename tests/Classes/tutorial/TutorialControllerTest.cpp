/*
 * Checks the step-by-step tutorial that runs inside a level: the layout of its layer against the
 * step data, a level's chain of steps, the warning at the last few shots, and the single highlight
 * that takes one tap. The controller shows a step on a holder node, may fix the cannon's angle
 * while that step is up, and takes its layer off the scene once the chain ends. A finished warning
 * is remembered through the tutorial manager's flags and must not show again.
 */
#include "tutorial/TutorialController.h"

#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

// The step's id, which also makes up its panel's name and its stored flag, step_3.
constexpr int kLowShotsStep = 3;

class TutorialControllerTest : public LevelTest {
protected:
    static TutorialController& controller() { return *TutorialController::getInstance(); }
    static TutorialManager& tutorials() { return *TutorialManager::getInstance(); }
    static Node* holder() { return ShooterScene::getSceneInstance()->getSceneElement("game_field")->getParent(); }
    // The layer is searched before the controller is asked whether it is active, so a layer has to
    // exist when this is called.
    static bool stepShows(int id) {
        const Node* panel = controller().getLayer()->getChildByName(format("step_%i", id));
        return controller().isActive() && panel->isVisibleInTree();
    }
};

TEST_F(TutorialControllerTest, TheLayerHoldsItsStepsWithoutGapsAndEveryStepLeadsToOneOfThem) {
    open({"R R B B"});
    controller().showOnHolder(holder(), 1);
    const int steps = controller().getStepCount();
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, TutorialController::kMaxSteps);
    const Node* layer = controller().getLayer();
    // Step ids start at 1 and must run without a gap, since panels and data are both looked up by
    // number.
    for (int id = 1; id <= steps; ++id) {
        SCOPED_TRACE(id);
        const Node* panel = layer->getChildByName(format("step_%i", id));
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->getChildByName("anim_new"), nullptr);
        const TutorStepData step = GameData::getInstance()->getTutorStepData(id);
        EXPECT_EQ(step.id, id);
        // A next below 1 ends the chain; anything else must name a step that the layer really has.
        EXPECT_TRUE(step.next < 1 || step.next <= steps);
    }
    const Node* focus = layer->getChildByName(TutorialController::FOCUS_PANEL);
    ASSERT_NE(focus, nullptr);
    for (const char* part : {"highlight", "touchBlock", "anim_new", "clipper"}) {
        EXPECT_NE(focus->getChildByName(part), nullptr) << part;
    }
    // The warning at the last few shots: shown once for good, ended by the player, and nothing follows or loads.
    const TutorStepData warning = GameData::getInstance()->getTutorStepData(kLowShotsStep);
    EXPECT_TRUE(warning.save);
    EXPECT_TRUE(warning.end_act == "down" || warning.end_act == "shot");
    EXPECT_LT(warning.next, 1);
    EXPECT_TRUE(warning.charge.empty());
}

TEST_F(TutorialControllerTest, ALevelsChainLoadsItsColoursSteersTheLineAndEndsOnAShotThenATouch) {
    launchToMenu();
    run("level 6");
    ASSERT_TRUE(stepShows(1));
    EXPECT_EQ(run("state")["level"]["cannon"].dump(), "[1,1]");
    // While a step steers the line this is the step's own angle; otherwise it is kFreeAim and the
    // line follows the finger.
    EXPECT_FLOAT_EQ(controller().currGunAngle(), 90);
    // A finger on the sea puts the step aside and the line follows the finger.
    controller().onTouchBegin({});
    EXPECT_FLOAT_EQ(controller().currGunAngle(), TutorialController::kFreeAim);
    controller().onTouchEnded({});
    EXPECT_FLOAT_EQ(controller().currGunAngle(), 90);

    // The step aims at 90, yet a shot at 70 ends it too: the shot counts, not its direction.
    run("shoot 70");
    EXPECT_TRUE(stepShows(2));
    EXPECT_FLOAT_EQ(controller().currGunAngle(), TutorialController::kFreeAim);
    // A click reported for some other item must not end the step, while the tap on the field below
    // does.
    controller().itemClickEvent("something_else");
    EXPECT_TRUE(stepShows(2));
    run("tap 384 600");
    EXPECT_FALSE(controller().isActive());
    // The layer still exists after the end; it is just no longer attached to the scene.
    EXPECT_EQ(controller().getLayer()->getParent(), nullptr);
}

TEST_F(TutorialControllerTest, TheLowShotsWarningComesAtFiveShotsOnceForGood) {
    // Six shots to begin with, so no warning yet; the one shot below leaves five and raises it.
    open({"R R B B Y Y G G", "B B R R G G Y"}, R"({"stackSize": 6})");
    EXPECT_FALSE(controller().isActive());
    run("shoot 60");
    ASSERT_TRUE(stepShows(kLowShotsStep));
    run("tap 384 600");
    EXPECT_FALSE(controller().isActive());
    // The closed warning is recorded twice: as a flag for this session and in the saved data.
    EXPECT_TRUE(tutorials().getTutorFlagTmp(format(TutorialManager::TUTOR_STORED_FORMAT, kLowShotsStep)));
    EXPECT_NE(run("stored tutorial")["value"].asString().find("step_3"), std::string::npos);

    // Asking for the step directly must be refused as well, not just the trigger by shots.
    controller().showOnHolder(holder(), kLowShotsStep);
    EXPECT_FALSE(controller().isActive());
}

TEST_F(TutorialControllerTest, AWarningThatIsDoneLeavesTheStepOnShowAsItWas) {
    open({"R R B B"});
    // Marks the warning as done without showing it, so the later request for it has to be turned
    // down.
    tutorials().setTutorFlagTmp(format(TutorialManager::TUTOR_STORED_FORMAT, kLowShotsStep), true);
    controller().showOnHolder(holder(), 2);
    // The refusal must come before anything is changed, or step 2 would be lost from the screen.
    controller().showOnHolder(holder(), kLowShotsStep);
    EXPECT_EQ(controller().getStep().id, 2);
    EXPECT_TRUE(stepShows(2));
}

TEST_F(TutorialControllerTest, AHighlightTakesOnlyTheTapOnItsPointAndAnyOtherWidgetOfThePanel) {
    open({"R R B B"});
    Node* root = ShooterScene::getSceneInstance()->root.get();
    int taps = 0;
    // The callback adds to a local by reference, so the count shows that it ran exactly once for
    // the tap.
    controller().showHighlight(root, {300, 400}, [&taps] { ++taps; });
    ASSERT_TRUE(controller().isActive());
    // The driver throws when a widget cannot take the tap, which here means that the highlight
    // blocks it.
    EXPECT_THROW(run("tap Button_menu"), std::exception);
    run("tap 300 400");
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(controller().isActive());
    // The same button takes the tap now, so the block went away together with the highlight.
    run("tap Button_menu");
}

}  // namespace
