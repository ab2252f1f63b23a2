/*
 * Plays whole levels by script and checks the lesson screens of the piranha, the ghosts and the
 * sphere boss: which one becomes current, when it is really on screen, when a close is accepted
 * and what stays behind. The fixture reads the tutorial manager's current tutor by name, or casts
 * it to the expected class to press its handlers directly. Being current and being on screen are
 * separate states here, since a piranha screen can be current while it still waits for its charge.
 * Closing counts only after a delay, so the length of the waits before each click is part of what
 * is tested.
 */
#include "shooter/balls/BallGhost.h"
#include "shooter/boosters/BoosterBehaviour.h"
#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tests/support/GameTest.h"
#include "tutorial/PiranhaTutors.h"
#include "tutorial/SpecialTutors.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

class SpecialTutors : public GameTest {
protected:
    static TutorialManager& tutorials() { return *TutorialManager::getInstance(); }

    // Gives an empty string when no tutor is current. A screen that waits unseen still counts as
    // current, so a name here does not prove that the player sees anything.
    static std::string current() {
        const TutorialBase* tutor = tutorials().getCurrentTutor();
        return tutor ? tutor->getName() : "";
    }

    // Throws instead of returning null, so a wrong screen stops the test with the name of the one
    // found. The tests keep the reference after the screen has closed, to check what became of it.
    template <class Screen>
    static Screen& screen() {
        auto* shown = dynamic_cast<Screen*>(tutorials().getCurrentTutor());
        if (!shown) throw std::runtime_error("another screen is shown: " + current());
        return *shown;
    }

    static ShooterGame& field() { return *ShooterScene::getShooterGame(); }

    // A node's position is in its parent's space, so the parent does the conversion; the node must
    // have one.
    static Vec2 worldPosition(const Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }

    /// Whether the screen moved that hole onto a point of the world, which it does only for the holes it cuts.
    static bool holeAt(const TutorialBase& tutor, const std::string& name, Vec2 world) {
        // A hole that is missing gives false rather than an error, as does one half a unit or more
        // away.
        const Node* hole = tutor.findNode("darkness/" + name);
        return hole && worldPosition(*hole).distance(world) < 0.5f;
    }

    /// How high the level's praise messages draw: above everything, or beneath the field.
    static std::vector<float> praiseHeights() {
        // Praise is recognised as a sprite directly under the scene with a non-zero global order.
        // Positive means above everything, negative beneath the field, and plain sprites at zero
        // are left out.
        std::vector<float> heights;
        for (const Node* child : ShooterScene::getSceneInstance()->getChildren()) {
            if (dynamic_cast<const Sprite*>(child) && child->getGlobalZOrder() != 0)
                heights.push_back(child->getGlobalZOrder());
        }
        return heights;
    }

    /// Feeds the piranha as a burst of that many plain bubbles would, and waits for the meter to hear of it.
    void feedPiranha(int count) {
        field().getBoosterBehaviour()->updatePiranha(BALL_PLAIN, COLOR_RED, count, {384, 600});
        // This second counts towards a screen's closing delay, which the callers' later waits add
        // to.
        run("wait 1");
    }
};

}  // namespace

TEST_F(SpecialTutors, LevelTwelveWithoutThePiranhaShowsNoneOfItsScreens) {
    run("level 12");
    EXPECT_EQ(current(), "");
}

TEST_F(SpecialTutors, ThePiranhaScreensFollowItsChargeAndItsTapFiresIt) {
    run("level 12 booster_piranha");
    ASSERT_EQ(current(), "piranha_place_tutor");
    run("wait 1.6");
    // Closing the first screen makes the charge screen current at once, though nothing of it shows
    // yet.
    screen<PiranhaPlaceTutor>().clickOnCloseTutor();

    // The charge screen waits unseen, deaf to taps, for the first charge.
    auto& charge = screen<PiranhaChargeTutor>();
    EXPECT_FALSE(charge.isOnScreen());
    // Two seconds is longer than the closing delay, so the click that follows is ignored because
    // the screen is unseen, not because it comes too early.
    run("wait 2");
    charge.clickOnCloseTutor();
    ASSERT_EQ(current(), "piranha_charge_tutor");
    feedPiranha(3);
    EXPECT_TRUE(charge.isOnScreen());
    run("wait 0.4");  // 1.4 s after the charge
    charge.clickOnCloseTutor();
    ASSERT_EQ(current(), "piranha_charge_tutor");
    // Brings the time since the charge to 1.55 s. The click at 1.4 s was refused and this one is
    // taken, so the delay runs from the moment the screen appears, not from when it became
    // current.
    run("wait 0.15");
    charge.clickOnCloseTutor();

    // The use screen waits through charges short of full.
    auto& use = screen<PiranhaUseTutor>();
    EXPECT_FALSE(use.isOnScreen());
    feedPiranha(3);
    EXPECT_FALSE(use.isOnScreen());
    // Far more than the two small charges before it, to fill the meter in one go.
    feedPiranha(1000);
    ASSERT_TRUE(use.isOnScreen());
    run("wait 1.6");
    // The tap on the fish does two things: it ends the lesson and sets the piranha acting.
    use.clickOnPiranha();
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(field().isPiranhaActing());
}

TEST_F(SpecialTutors, LeavingTheLevelEndsItsPiranhaLessonsAndTheirWaits) {
    run("level 12 booster_piranha");
    run("wait 1.6");
    screen<PiranhaPlaceTutor>().clickOnCloseTutor();
    feedPiranha(3);
    run("wait 1.6");
    screen<PiranhaChargeTutor>().clickOnCloseTutor();
    auto& use = screen<PiranhaUseTutor>();
    // The level must be left while this screen is still waiting; that is the state whose clean-up
    // is checked below.
    ASSERT_FALSE(use.isOnScreen());

    // The next level has no piranha, yet its start tells of the fish's meter.
    run("level 13");
    EXPECT_EQ(current(), "");
    // One screen that was closed normally and one that never appeared: both must be unloaded and
    // hold no children.
    const std::array<const TutorialBase*, 2> left{&use, tutorials().getTutorByName("piranha_place_tutor")};
    for (const TutorialBase* each : left) {
        EXPECT_FALSE(each->isLoaded()) << each->getName();
        EXPECT_EQ(each->getChildrenCount(), 0u) << each->getName();
    }
}

TEST_F(SpecialTutors, PraiseDrawsBeneathALessonThatShowsOrComes) {
    run("level 20");
    // Sends the event itself, so no bubbles have to fall for the praise to appear.
    const auto praise = [] { events().dispatch(shooter_event::kBallsStartFall, 9); };
    praise();
    ASSERT_EQ(praiseHeights().size(), 1u);
    EXPECT_GT(praiseHeights()[0], 0);

    tutorials().onTutorNotify(TNSphereBossLostArmor());
    ASSERT_EQ(current(), "sphere_boss_kill_shot_tutor");
    // Short enough that the first praise is still on the scene, which the count of two below
    // relies on.
    run("wait 0.1");
    praise();
    const std::vector<float> heights = praiseHeights();
    ASSERT_EQ(heights.size(), 2u);
    // Both must be negative: the praise that was already up is lowered too, not just the one
    // raised during the lesson.
    for (float height : heights) EXPECT_LT(height, 0);
}

TEST_F(SpecialTutors, TheGhostTakeAwayScreenOpensOnlyTheHolesWhoseCellsHoldABubble) {
    run("level 122");
    ASSERT_EQ(current(), "ghost_tutor");
    const BallGhost* ghost = nullptr;
    // Keeps the first active ghost: once one is found, the later ones leave it unchanged.
    for (const auto& each : field().getGhosts()) ghost = ghost ? ghost : (each->checkActive() ? each.get() : nullptr);
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(holeAt(screen<GhostTutor>(), "ball_hole", ghost->getWorldCenter()));

    // The cell is emptied while the first ghost screen is still up, so the next screen finds it
    // empty when it opens.
    field().clearBall(field().getBallFromField(GhostTakeAwayBallTutor::kCells[2]));
    run("wait 1");
    screen<GhostTutor>().clickOnCloseTutor();
    const auto& takeAway = screen<GhostTakeAwayBallTutor>();
    for (size_t i = 0; i < GhostTakeAwayBallTutor::kCells.size(); ++i) {
        const BallItem* ball = field().getBallFromField(GhostTakeAwayBallTutor::kCells[i]);
        // Confirms the setup: cell 2 is the one without a bubble, and the other cells still hold
        // theirs.
        EXPECT_EQ(ball != nullptr, i != 2) << i;
        if (ball) {
            EXPECT_TRUE(holeAt(takeAway, format("ball_hole_%zu", i), ball->getWorldCenter())) << i;
        }
    }
}

// The first visit waits 1.1 s before each close. On the replay the click comes with no wait and
// must still move on to the next screen.
TEST_F(SpecialTutors, AReplayedGhostLevelShowsItsScreenAgainAndTheFirstTapClosesIt) {
    run("level 122");
    run("wait 1.1");
    screen<GhostTutor>().clickOnCloseTutor();
    run("wait 1.1");
    screen<GhostTakeAwayBallTutor>().clickOnCloseTutor();
    ASSERT_EQ(current(), "");

    run("level 122");
    ASSERT_EQ(current(), "ghost_tutor");
    screen<GhostTutor>().clickOnCloseTutor();
    EXPECT_EQ(current(), "ghost_take_away_ball_tutor");
}

TEST_F(SpecialTutors, TheSphereBossScreenComesOnceOnItsLevelAndIsStored) {
    run("level 20");
    tutorials().onTutorNotify(TNSphereBossLostArmor());
    ASSERT_EQ(current(), "sphere_boss_kill_shot_tutor");
    EXPECT_TRUE(holeAt(screen<SphereBossKillShotTutor>(), "hole", field().getBossScreenPos()));
    run("wait 1.4");
    screen<SphereBossKillShotTutor>().clickOnCloseTutor();
    ASSERT_EQ(current(), "sphere_boss_kill_shot_tutor");
    // Again 1.4 s is too early and 1.55 s is enough, here counted from the notice that brought the
    // screen.
    run("wait 0.15");
    screen<SphereBossKillShotTutor>().clickOnCloseTutor();
    EXPECT_EQ(current(), "");
    // Looks for a substring, as the stored value may hold other tutorials' names as well.
    EXPECT_THAT(run("stored tutorial")["value"].asString(), testing::HasSubstr("sphere_boss_kill_shot_tutor"));

    run("level 20");
    tutorials().onTutorNotify(TNSphereBossLostArmor());
    EXPECT_EQ(current(), "");
    // Level 30 has a screen with a name of its own, so having seen level 20's does not hold it
    // back.
    run("level 30");
    tutorials().onTutorNotify(TNSphereBossLostArmor());
    EXPECT_EQ(current(), "sphere_boss_kill_shot_tutor_1");
}
