/*
 * Shows a probe tutorial in a level and looks at it through the driver, whose "tutor" command
 * reports the screen's name, state and holes. openLevel() registers the probe, and the tests send
 * the intro's closing themselves to bring it up. One test covers the hole and the tap that closes
 * the screen, the other the driver's own check of a hole.
 */
#include "tests/Classes/tutorial/ProbeTutor.h"
#include "tests/support/GameTest.h"
#include "tools/drive/TutorCommands.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

// Works through the driver's commands as well as on the probe itself, so the report and the object
// can be compared.
class TutorialScreen : public GameTest {
protected:
    /// A level on screen with the probe waiting for the notification that the level's intro has closed.
    ProbeTutor& openLevel(TutorialBase::Traits traits = {}) {
        ProbeTutor::writeLayout(overlay);
        launchToMenu();
        run("level 5");
        auto* probe = make<ProbeTutor>("probe_tutor", traits);
        TutorialManager::getInstance()->registerTutor(probe, {}, std::make_unique<TNInfoPopupClose>());
        return *probe;
    }
};

TEST_F(TutorialScreen, CutsItsHoleOverTheTargetAndBlocksTheFieldUntilATapAfterTheDelay) {
    ProbeTutor& probe = openLevel({.state = TUTOR_STATE_NO_SWAP | TUTOR_STATE_NO_SHOT, .needUpdate = true});
    TutorialManager::getInstance()->onTutorNotify(TNInfoPopupClose{});
    Json answer = run("tutor");
    EXPECT_EQ(answer["name"].asString(), "probe_tutor");
    // Both bits of the traits together: no swap and no shot make 3.
    EXPECT_EQ(answer["state"].asInt(), 3);
    EXPECT_TRUE(answer["showing"].asBool());
    run("expect hole hole at ball_0");

    // The first tap comes after 0.5 s and is ignored. The second comes 0.6 s later, about 1.1 s
    // after the start, and closes the screen, so the delay ends somewhere between the two.
    run("wait 0.5; tap 100 100; tutor; expect name probe_tutor");
    run("wait 0.6; tap 100 100; tutor; expect name null; expect state 0; expect holes []");
    EXPECT_FALSE(probe.isActive());
    EXPECT_FALSE(probe.isLoaded());
    EXPECT_TRUE(probe.isShowed());
    EXPECT_EQ(probe.getParent(), nullptr);
}

TEST_F(TutorialScreen, AHoleElsewhereFailsTheDriversCheck) {
    openLevel();
    TutorialManager::getInstance()->onTutorNotify(TNInfoPopupClose{});
    run("tutor");
    // Each failing call has one name wrong, first the target and then the hole. The last call has
    // both right and must pass, so the errors come from the names.
    EXPECT_THROW(expectHole(Arguments({"hole", "hole", "at", "ball_1", "2"})), DriveError);
    EXPECT_THROW(expectHole(Arguments({"hole", "other", "at", "ball_0"})), DriveError);
    expectHole(Arguments({"hole", "hole", "at", "ball_0", "2"}));
}

}  // namespace
