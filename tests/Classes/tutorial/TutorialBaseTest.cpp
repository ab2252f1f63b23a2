/*
 * Covers two things: the geometry of the line that a tutorial draws between two points, and the
 * life of a screen from its notice to its removal. The geometry tests call static functions on a
 * bare node and need no game. The life tests enter a level, register a probe screen with chosen
 * traits, and look at the state mask, the back key, the saved data and the closing delay.
 */
#include "tutorial/TutorialBase.h"

#include "tests/Classes/tutorial/ProbeTutor.h"
#include "tests/support/GameTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

TEST(TutorialLine, RunsFromATenthToNineTenthsOfTheWayAndTurnsTowardsItsEnd) {
    // The line starts a tenth of the way along and covers eight tenths of the distance, so its
    // scale is 0.8 times the distance over the node's width. From (0,0) to (100,100) the distance
    // is 141.42, which gives 113.14 / 10 = 11.3137, starting at (10,10). Rotations are compared as
    // plain numbers, not modulo 360: right is 360, not 0.
    const struct {
        Vec2 from, to;
        float rotation;
        Vec2 position;
        float scaleX;
    } cases[] = {
        {{0, 0}, {0, 100}, -90, {0, 10}, 8},            // straight up
        {{0, 0}, {100, 0}, 360, {10, 0}, 8},            // to the right
        {{0, 0}, {-100, 0}, -180, {-10, 0}, 8},         // to the left
        {{0, 0}, {100, 100}, 315, {10, 10}, 11.3137f},  // up and right
        {{50, 50}, {-50, 150}, -135, {40, 60}, 11.3137f},
        {{0, 0}, {0, -100}, -270, {0, -10}, 8},                  // straight down
        {{10, 10}, {11, 10.5f}, -90, {10.1f, 10.05f}, 0.0894f},  // under 1.25 apart: no direction
        {{5, 5}, {5, 5}, -90, {5, 5}, 0},
    };
    for (const auto& c : cases) {
        RefPtr<Node> line = Node::create();
        // The width of 10 is what the expected scales are worked out from.
        line->setContentSize({10, 4});
        TutorialBase::updateLineTransform(line.get(), c.from, c.to);
        EXPECT_NEAR(line->getRotation(), c.rotation, 0.01f) << c.to.x << " " << c.to.y;
        EXPECT_NEAR(line->getPositionX(), c.position.x, 0.001f);
        EXPECT_NEAR(line->getPositionY(), c.position.y, 0.001f);
        EXPECT_NEAR(line->getScaleX(), c.scaleX, 0.001f);
    }
}

TEST(TutorialLine, ANearlyVerticalLineStillPointsUp) {
    // In single precision the cosine of many of these comes out a hair above or below 1.
    for (const float dx : {0.0f, 1e-4f, 1e-3f}) {
        // The steepest lean tried is 0.001 over a rise of 2, about 0.029 degrees, which stays
        // inside the tolerance of 0.05.
        for (float rise = 2; rise < 1000; rise += 7.3f) {
            const float angle = TutorialBase::lineAngle({100, 100}, {100 + dx, 100 + rise});
            // A line leaning slightly to the right comes out near 360 instead of near 0, so a full
            // turn is taken off before comparing.
            EXPECT_NEAR(dx > 0 ? angle - 360 : angle, 0, 0.05f) << dx << " " << rise;
        }
    }
}

class TutorialScreenLife : public GameTest {
protected:
    static TutorialManager& tutorials() { return *TutorialManager::getInstance(); }

    // Registers the probe with no conditions and a popup-close notice as its trigger, then sends
    // that notice, so the screen is up on return. Sending the same notice again can bring the
    // probe back, unless it is a once screen that was already shown.
    ProbeTutor& show(TutorialBase::Traits traits) {
        auto* probe = make<ProbeTutor>("probe_tutor", traits);
        tutorials().registerTutor(probe, {}, std::make_unique<TNInfoPopupClose>());
        tutorials().onTutorNotify(TNInfoPopupClose{});
        return *probe;
    }

    void enterLevel() {
        // The layout is put in place before the game launches, so it is there when a probe loads.
        ProbeTutor::writeLayout(overlay);
        launchToMenu();
        run("level 5");
    }
};

TEST_F(TutorialScreenLife, AScreenWithoutStateLeavesTheMaskAndOneWithStateClearsItAll) {
    enterLevel();
    // It answers the same notice as the second probe, so it is a once screen to keep it from
    // coming back then.
    ProbeTutor& plain = show({.once = true});
    tutorials().setStateParam(TUTOR_STATE_NO_MAP_TASKS, true);
    plain.hideTutor();
    // The flag was set from outside, and a screen with no state of its own must not touch it.
    EXPECT_EQ(tutorials().getStateMask(), TUTOR_STATE_NO_MAP_TASKS);

    tutorials().hideCurretTutorial(&plain);
    ProbeTutor& strict = show({.state = TUTOR_STATE_NO_BACK_KEY});
    EXPECT_EQ(tutorials().getStateMask(), TUTOR_STATE_NO_BACK_KEY);
    // This flag is not one of the screen's own, yet hiding a screen that has state clears the
    // whole mask.
    tutorials().setStateParam(TUTOR_STATE_FORCED_SHOT, true);
    strict.hideTutor();
    EXPECT_EQ(tutorials().getStateMask(), 0u);
}

TEST_F(TutorialScreenLife, TheBackKeyWaitsOnlyWhileAScreenThatForbidsItIsShown) {
    enterLevel();
    ProbeTutor& strict = show({.once = true, .state = TUTOR_STATE_NO_BACK_KEY | TUTOR_STATE_NO_MAP_TASKS});
    run("back; wait 1; state; expect popups []");
    tutorials().hideCurretTutorial(&strict);
    // The same key now opens the quit popup, which shows that the screen was what held it back
    // before.
    run("back; until popup level_quite_pop");
}

TEST_F(TutorialScreenLife, AOnceScreenThatIsNotSavedIsMarkedShownButStoresNothing) {
    enterLevel();
    const std::string before = run("stored tutorial")["value"].dump();
    ProbeTutor& probe = show({.once = true});
    tutorials().hideCurretTutorial(&probe);
    EXPECT_TRUE(probe.isShowed());
    // The stored text must be unchanged to the letter, although the screen counts as shown for
    // this session.
    EXPECT_EQ(run("stored tutorial")["value"].dump(), before);
}

TEST_F(TutorialScreenLife, ATapBeforeTheDelayDoesNothingAndATapAfterItCloses) {
    enterLevel();
    ProbeTutor& probe = show({.needUpdate = true});
    run("expect hole hole at ball_0; wait 0.9; tap 600 600; tutor; expect name probe_tutor");
    // The two waits add up to one second: the tap after 0.9 s is ignored, the one after 1.0 s
    // closes the screen.
    run("wait 0.1; tap 600 600; tutor; expect name null");
    EXPECT_FALSE(probe.isActive());
}

TEST_F(TutorialScreenLife, AScreenShownAgainIsBuiltAgainFromItsLayout) {
    enterLevel();
    ProbeTutor& probe = show({});
    tutorials().hideCurretTutorial(&probe);
    // Hiding drops the highlight, so the next showing cannot reuse the old one.
    EXPECT_EQ(probe.getHighlight(), nullptr);
    tutorials().onTutorNotify(TNInfoPopupClose{});
    EXPECT_EQ(probe.loads, 2);
    // One hole, not two: nothing of the first build is left under the second.
    EXPECT_EQ(run("tutor")["holes"].size(), 1u);
}

}  // namespace
