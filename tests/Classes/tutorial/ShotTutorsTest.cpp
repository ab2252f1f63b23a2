#include "tutorial/ShotTutors.h"

#include <set>

#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/LevelTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

class ShotTutors : public LevelTest {
protected:
    static TutorialManager& tutorials() { return *TutorialManager::getInstance(); }

    /// The first level as a new player meets it, with its first-shot screen on show.
    AimingTutor& openFirstLevel() {
        launchToMenu();
        run("level 1; tutor; expect name first_shot_tutor");
        return dynamic_cast<AimingTutor&>(*tutorials().getCurrentTutor());
    }

    static Vec2 holeAt(const Json& tutor, const std::string& name) {
        for (const Json& hole : tutor["holes"].elements()) {
            if (hole["name"].asString() == name) return {hole["x"].asFloat(), hole["y"].asFloat()};
        }
        ADD_FAILURE() << "no hole " << name;
        return {};
    }
};

/// The holes stand over their bubbles and the cannon, the hand and lines over the aim, on every screen's shape; the
/// card of words hides none of them, nor the raised cannon, nor a hand, and stays on screen with the hands.
class ShotTutorsOnScreens : public ShotTutors, public testing::WithParamInterface<Size> {
protected:
    ShotTutorsOnScreens() { options.size = GetParam(); }

    void expectHolesOver(const std::vector<Cell>& cells) {
        const Json tutor = run("expect hole gun_hole at gun_holder; expect card clear; tutor");
        for (size_t i = 0; i < cells.size(); ++i) {
            const Vec2 ball = field().fieldToScreenPoint(cells[i]);
            EXPECT_LT(holeAt(tutor, format("ball_hole_%02zu", i)).distance(ball), 4) << i;
        }
        // The barrels' scores and the shots' counter beside the cannon are among what the card and the hand leave
        // readable.
        std::set<std::string> kept;
        for (const Json& item : tutor["kept"].elements()) kept.insert(item["name"].asString());
        for (const char* name : {"score1", "score3", "score5", "StackCounter"})
            EXPECT_TRUE(kept.contains(name)) << name;
        // The barrel rises out of the hole around the cannon: the card keeps clear of all of it.
        const Node* card = tutorials().getCurrentTutor()->getCard();
        ASSERT_TRUE(card);
        EXPECT_FALSE(drawnBox(*card).intersects(drawnBox(Driver::requireNode("gun_holder"))));
    }
};

TEST_P(ShotTutorsOnScreens, HolesStandOverWhatTheyShow) {
    launchToMenu();
    run("level 1");
    expectHolesOver({{3, 0}, {3, 1}, {3, 2}, {4, 2}, {2, 3}, {3, 3}});
    const Vec2 aim = field().fieldToScreenPoint({3, 4});
    EXPECT_LT(Driver::requireNode("target_place").getWorldPosition().distance(aim), 1);
    const auto& screen = dynamic_cast<AimingTutor&>(*tutorials().getCurrentTutor());
    run(format("shoot %f", screen.getAimAngle()));
    run("tutor; expect name knot_tutor; expect hole counter_hole at mode_ico; expect card clear");

    run("level 2");
    expectHolesOver({{5, 14}, {5, 15}, {6, 16}, {5, 17}});

    run("level 3; tutor; expect name ball_swap_tutor; expect hole hole at ball_1; expect card clear");

    // Level 6's scripted step: its words keep clear of the aim line that they explain.
    run("level 6; wait 1; node step_1/text; expect visible true; expect card clear");
}

// The steps at the shots' counter under the cannon, level 6's and the warning of the last few shots that any level
// raises: the hand keeps clear of the bonus buttons below it and stays on screen, the words clear of the barrel.
TEST_P(ShotTutorsOnScreens, TheStepsAtTheShotsCounterKeepClear) {
    launchToMenu();
    run("level 6; wait 1; shoot 90; wait 1; node step_2/text; expect visible true; expect card clear");
    open({"R B Y G P R B Y G P R"}, R"({"stackSize": 6})");
    run("shoot 90; wait 1; node step_3/text; expect visible true; expect card clear");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShotTutorsOnScreens,
                         testing::Values(Size(768, 1024), Size(480, 852), Size(1080, 2400)),
                         [](const auto& screen) { return format("S%i", static_cast<int>(screen.index)); });

TEST_F(ShotTutors, AReleaseWithinFiveDegreesOfTheLineShootsAlongItAndOneFurtherOffFiresNothing) {
    AimingTutor& screen = openFirstLevel();
    const float line = screen.getAimAngle();
    const int shots = field().getShotsLeft();

    EXPECT_THROW(run(format("shoot %f", line + 5.1f)), std::exception);
    EXPECT_EQ(field().getShotsLeft(), shots);
    EXPECT_TRUE(tutorials().getStateParam(TUTOR_STATE_NO_SHOT));
    EXPECT_FALSE(screen.isAiming());
    run("node cursore; expect visible true; node text_panel; expect visible true");

    const std::vector<Payload>& shot = record(shooter_event::kEmitterShoot);
    run(format("shoot %f", line - 4.9f));
    EXPECT_EQ(field().getShotsLeft(), shots - 1);
    ASSERT_EQ(shot.size(), 1u);
    const Vec2 taught = tutorials().getForcedShotDirection();
    EXPECT_NEAR(toDegrees(taught.angle()), line, 0.01);
    EXPECT_FALSE(tutorials().getStateParam(TUTOR_STATE_FORCED_SHOT));
    EXPECT_NE(tutorials().getCurrentTutor(), &screen);
}

TEST_F(ShotTutors, TheKnotWaitsForAFreedBubbleAndThenForATapAfterItsDelay) {
    AimingTutor& screen = openFirstLevel();
    auto& knot = dynamic_cast<KnotTutor&>(*tutorials().getTutorByName("knot_tutor"));
    run(format("shoot %f", screen.getAimAngle()));
    ASSERT_TRUE(knot.isActive());
    EXPECT_TRUE(knot.isKnotShown());
    // The shot's bubbles are still falling: too soon.
    run("tap 100 100; tutor; expect name knot_tutor");
    run(format("wait %f; tap 100 100; tutor; expect name null", KnotTutor::kCloseDelay));
}

TEST_F(ShotTutors, TheBouncePointLiesWhereTheLineToTheMirroredTargetMeetsTheWall) {
    const Vec2 bounce = RicochetShotTutor::bouncePoint({384, 100}, {600, 700}, 700);
    EXPECT_FLOAT_EQ(bounce.x, 700);
    EXPECT_NEAR(bounce.y, 100 + 600 * 316.0f / 416, 0.01);
}

TEST_F(ShotTutors, TheSwapScreenLoadsAColourThatMatchesNothingAndItsTapSwaps) {
    launchToMenu();
    run("level 3; tutor; expect name ball_swap_tutor");
    const ColorList& colors = field().getLevelColors();
    ASSERT_GE(colors.size(), 2u);
    EXPECT_EQ(field().getBulletByIndex(0).color, colors[1]);
    EXPECT_EQ(field().getBulletByIndex(1).color, colors[0]);
    // Nothing but the next bubble takes a tap.
    EXPECT_THROW(run("tap Button_menu"), std::exception);
    run("tap touch_panel; tutor; expect name null");
    EXPECT_EQ(field().getBulletByIndex(0).color, colors[0]);
    EXPECT_TRUE(tutorials().isTutorHasShowed("ball_swap_tutor"));
}

}  // namespace
