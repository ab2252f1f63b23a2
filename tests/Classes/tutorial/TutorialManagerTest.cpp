/*
 * Runs a real game up to a level or the map and feeds the tutorial singleton with probe screens,
 * so that each rule is seen on a running scene. Most tests follow one path: enterLevel() opens the
 * level, add() registers a probe with its trigger and conditions, and a notification sent by hand
 * makes the manager pick a screen. The outcome is read from the probe, the manager's state mask,
 * the logged "Tutorial" events and the stored settings. Probes are added after the level has
 * opened, and the order in which they are added matters, since a notification goes to the first
 * one that fits.
 */
#include "tutorial/TutorialManager.h"

#include "app/GameController.h"
#include "tests/Classes/Window/PopupTest.h"
#include "tests/Classes/tutorial/ProbeTutor.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Two bits of the manager's state mask joined; tests compare the whole mask with it, so a further
// bit left set would fail them.
constexpr unsigned kNoSwapNoShot = TUTOR_STATE_NO_SWAP | TUTOR_STATE_NO_SHOT;

// Adds to the popup fixture the means to register probes, to fire the trigger that most of them
// wait for, and to tell a shown screen from a closed one.
class TutorialManagerTest : public PopupTest {
protected:
    static TutorialManager& tutorials() { return *TutorialManager::getInstance(); }

    /// Level 5 is on screen, which no tutorial of the game's own waits for.
    void enterLevel() {
        // Goes into the overlay ahead of the launch, so the layout is in place before any probe is
        // shown.
        ProbeTutor::writeLayout(overlay);
        launchToMenu();
        run("level 5");
    }

    // Registers a probe behind those already there. Both the conditions and the trigger are moved
    // into the manager, so a caller keeps only the returned probe to look at. Without conditions,
    // the trigger alone decides.
    static ProbeTutor& add(const std::string& name, std::unique_ptr<TutorNotify> trigger,
                           TutorialBase::Traits traits = {}, std::vector<TutorConditionPtr> conditions = {}) {
        auto* probe = make<ProbeTutor>(name, traits);
        tutorials().registerTutor(probe, std::move(conditions), std::move(trigger));
        return *probe;
    }

    // The trigger of most probes here; showAfterIntro() sends the matching notification by hand,
    // as often as a test needs it.
    static std::unique_ptr<TutorNotify> afterIntro() { return std::make_unique<TNInfoPopupClose>(); }
    static std::unique_ptr<TutorNotify> after(const std::string& name) {
        return std::make_unique<TNTutorMsgHide>(name);
    }
    // Calls the manager directly, so the chosen probe can be checked on the next line without
    // stepping the game.
    static void showAfterIntro() { tutorials().onTutorNotify(TNInfoPopupClose{}); }

    // onScreen() wants all three signs of a shown screen and gone() wants all three absent. They
    // are not opposites: a probe that is inactive but still has a parent or its layout fails both,
    // so a half-finished close cannot pass for either.
    static bool onScreen(const ProbeTutor& probe) { return probe.isActive() && probe.getParent() && probe.isLoaded(); }
    static bool gone(const ProbeTutor& probe) { return !probe.isActive() && !probe.getParent() && !probe.isLoaded(); }

    static std::string stored() { return settings().getString(PlayerData::KEY_TUTORIAL); }

    /// The "Tutorial" events of the screens, after that of the level's intro, which counts the first step.
    std::vector<std::string> screenSteps() {
        std::vector<std::string> steps = logged("Tutorial");
        std::erase_if(steps, [](const std::string& step) { return step.find(",name,info_") != std::string::npos; });
        return steps;
    }
};

TEST_F(TutorialManagerTest, ANotificationStartsOnlyTheFirstScreenThatItTriggersAndWhoseConditionsHold) {
    enterLevel();
    ProbeTutor& otherLevel = add("other_level", std::make_unique<TNStartLevelPopupShow>(11));
    // Has the same trigger as "first" and stands before it, so nothing but its conditions can keep
    // it idle.
    ProbeTutor& refused = add("refused", std::make_unique<TNStartLevelPopupShow>(12), {},
                              conditionList(TCMatchScene::create("GameScene"), TCTutorHasShowed::create("x", false)));
    ProbeTutor& first = add("first", std::make_unique<TNStartLevelPopupShow>(12));
    // Would fit as well as "first", but comes later. It must stay idle on both notifications: on
    // the first because one screen is started at a time, on the second because "first" is still
    // up.
    ProbeTutor& second = add("second", std::make_unique<TNStartLevelPopupShow>(12));

    tutorials().onTutorNotify(TNStartLevelPopupShow(12));
    // The repeat must neither load the shown screen again, hence one load below, nor pass on to
    // "second".
    tutorials().onTutorNotify(TNStartLevelPopupShow(12));
    EXPECT_TRUE(onScreen(first));
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(tutorials().getCurrentTutor(), &first);
    EXPECT_TRUE(tutorials().isTutorShowing());
    for (const ProbeTutor* idle : {&otherLevel, &refused, &second}) EXPECT_FALSE(idle->isActive()) << idle->getName();
}

TEST_F(TutorialManagerTest, AShownOnceScreenIsNotOfferedAgainAndOneWithoutOnceIsOfferedEveryTime) {
    enterLevel();
    ProbeTutor& once = add("once", afterIntro(), {.once = true});
    ProbeTutor& again = add("again", afterIntro());

    // Shows "once", which was registered first. After its close the same notification passes over
    // it and reaches "again".
    showAfterIntro();
    tutorials().hideCurretTutorial(&once);
    showAfterIntro();
    EXPECT_TRUE(again.isActive());
    tutorials().hideCurretTutorial(&again);
    showAfterIntro();
    EXPECT_TRUE(again.isActive());
    // Two showings make two loads: a close drops the layout, and the next showing loads it anew.
    EXPECT_EQ(again.loads, 2);
}

TEST_F(TutorialManagerTest, ACloseLiftsTheStateIsLoggedAndOffersTheNameToTheFollowUp) {
    enterLevel();
    ProbeTutor& first = add("first", afterIntro(), {.state = kNoSwapNoShot});
    ProbeTutor& followUp = add("follow_up", after("first"));
    // Waits for the same name as the follow-up but asks for the map scene, so in a level it has to
    // stay idle.
    ProbeTutor& elsewhere = add("elsewhere", after("first"), {}, conditionList(TCMatchScene::create("GlobalMapScene")));

    showAfterIntro();
    EXPECT_EQ(tutorials().getStateMask(), kNoSwapNoShot);
    // Sets a bit that the shown screen did not ask for, so that the close can be seen to clear the
    // whole mask and not just the screen's own two bits.
    tutorials().setStateParam(TUTOR_STATE_NO_MAP_TASKS, true);
    // Asks for two bits of which one was set: a single match is enough for true.
    EXPECT_TRUE(tutorials().getStateParam(TUTOR_STATE_NO_BACK_KEY | TUTOR_STATE_NO_MAP_TASKS));
    // A name other than the shown screen's closes nothing.
    tutorials().hideCurretTutorialByName("follow_up");
    EXPECT_TRUE(first.isActive());

    // The close puts the name "first" out as a notification of its own, and the follow-up waiting
    // for that name is on screen before this call returns.
    tutorials().hideCurretTutorialByName("first");
    EXPECT_TRUE(gone(first));
    EXPECT_TRUE(first.isShowed());
    EXPECT_TRUE(onScreen(followUp));
    EXPECT_FALSE(elsewhere.isActive());
    EXPECT_EQ(tutorials().getStateMask(), 0u);
    // Null stands for whichever screen is current; here it closes the follow-up, as the second
    // logged event shows.
    tutorials().hideCurretTutorial(nullptr);
    EXPECT_FALSE(tutorials().isTutorShowing());
    EXPECT_THAT(screenSteps(), ElementsAre("complete,complete,level,5,name,first,step,2",
                                           "complete,complete,level,5,name,follow_up,step,3"));
}

TEST_F(TutorialManagerTest, LeavingTheSceneClosesTheScreenWithoutStartingItsFollowUpThere) {
    enterLevel();
    // The state bits give the leaving something to lift; the mask must be back at 0 on the map.
    ProbeTutor& first = add("first", afterIntro(), {.state = kNoSwapNoShot, .needUpdate = true});
    ProbeTutor& followUp = add("follow_up", after("first"));
    showAfterIntro();

    // Nothing closes the screen by hand: the change of scene alone has to do it. The close is
    // logged as complete, like one by the player, yet the follow-up that waits for this name does
    // not start.
    GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true);
    run("until scene GlobalMapScene");
    EXPECT_TRUE(gone(first));
    EXPECT_FALSE(followUp.isActive());
    EXPECT_EQ(tutorials().getCurrentTutor(), nullptr);
    EXPECT_FALSE(tutorials().isTutorShowing());
    EXPECT_EQ(tutorials().getStateMask(), 0u);
    // The middle of the event is left open, so the test does not depend on the level given for a
    // close during the change of scene.
    EXPECT_THAT(screenSteps(), ElementsAre(testing::AllOf(testing::StartsWith("complete,complete,"),
                                                          testing::EndsWith(",name,first,step,2"))));
}

TEST_F(TutorialManagerTest, AGameThatEndsClosesNoScreenAsItsSceneGoes) {
    enterLevel();
    ProbeTutor& shown = add("shown", afterIntro());
    showAfterIntro();
    // Ending the game before the change of scene is the whole difference from the test above: the
    // screen stays current and no event is logged.
    director().end();
    GameController::getInstance()->activateScene(SCENE_TYPE::MAP, true);
    // The driver steps no game that has ended, so the scenes go by the engine's own steps.
    for (int step = 0; step < 10 * Director::kStepsPerSecond && Driver::sceneName() != "GlobalMapScene"; ++step)
        director().step();
    ASSERT_EQ(Driver::sceneName(), "GlobalMapScene");
    EXPECT_EQ(tutorials().getCurrentTutor(), &shown);
    EXPECT_THAT(screenSteps(), testing::IsEmpty());
}

TEST_F(TutorialManagerTest, AForcedCloseMarksAScreenShownAndStoredAndLeavesTheCurrentOneOnScreen) {
    enterLevel();
    // Its trigger is not sent in this test, so it is marked as shown without having been on
    // screen.
    ProbeTutor& retired = add("retired", std::make_unique<TNPlayOn>(), {.once = true, .save = true});
    ProbeTutor& current = add("current", afterIntro());
    showAfterIntro();

    // An unknown name is passed over: the log below holds one event, that of "retired".
    tutorials().forceCloseTutorial("no_such_tutor");
    tutorials().forceCloseTutorial("retired");
    EXPECT_TRUE(retired.isShowed());
    EXPECT_THAT(stored(), testing::HasSubstr(R"({"name":"retired","showed":true})"));
    EXPECT_TRUE(onScreen(current));
    EXPECT_EQ(tutorials().getCurrentTutor(), &current);
    // The two questions have different answers here: the current screen is still known and on
    // screen, while the mark for a showing tutorial is down after the forced close.
    EXPECT_FALSE(tutorials().isTutorShowing());
    // A forced close is logged as "skip" and not as "complete", but it takes the next step number
    // all the same.
    EXPECT_THAT(screenSteps(), ElementsAre("complete,skip,level,5,name,retired,step,2"));
}

TEST_F(TutorialManagerTest, TheStoredPartHoldsTheSavedShownScreensAndTheFlagsAndSkipsWhatIsDamaged) {
    // None of the game's own screens has been seen, so the part holds only the probes'.
    options.store.emplace_back("tutorial", "{}");
    enterLevel();
    ProbeTutor& saved = add("saved", afterIntro(), {.save = true});
    ProbeTutor& unsaved = add("unsaved", afterIntro());
    ProbeTutor& untouched = add("untouched", afterIntro(), {.save = true});
    // Marked by hand, because its stored entry has no "showed": such an entry must leave the mark
    // as it is.
    untouched.setShowed(true);

    // Mixes good entries with ones to skip: "gone" names no registered screen, one entry has no
    // name, another has the number 5 for a name, and "step_4" has no value.
    tutorials().deserialize(R"({"tutors": [{"name": "saved", "showed": true}, {"name": "unsaved", "showed": true},
                                           {"name": "gone", "showed": true}, {"name": "untouched"}, {"showed": true}],
                               "old_tutors": [{"name": "step_3", "showed": true}, {"name": 5, "showed": true},
                                              {"name": "step_4"}]})");
    // Neither an empty object nor text that is not JSON may undo what was read before.
    tutorials().deserialize("{}");
    tutorials().deserialize("not JSON");
    // A flag set to false is still a flag that was set, so it is written out below, while
    // "step_4", which got no value, is not.
    tutorials().setTutorFlagTmp(TutorialManager::TUTOR_PAYWALL, false);

    EXPECT_TRUE(saved.isShowed() && unsaved.isShowed() && untouched.isShowed());
    EXPECT_TRUE(tutorials().getTutorFlagTmp("step_3"));
    EXPECT_FALSE(tutorials().getTutorFlagTmp(TutorialManager::TUTOR_PAYWALL));
    EXPECT_FALSE(tutorials().getTutorFlagTmp("step_4"));
    EXPECT_FALSE(tutorials().isTutorHasShowed("gone"));
    // "unsaved" counts as shown but is left out, since it was registered without save. The flags
    // do not come in the order of setting: "paywall" was set last and stands first.
    EXPECT_EQ(tutorials().serialize(),
              R"({"tutors":[{"name":"saved","showed":true},{"name":"untouched","showed":true}],)"
              R"("old_tutors":[{"name":"paywall","showed":false},{"name":"step_3","showed":true}]})");
}

TEST_F(TutorialManagerTest, ASaveFromTheBackendHidesTheShownScreenAndReplacesWhatWasShown) {
    enterLevel();
    ProbeTutor& earlier = add("earlier", std::make_unique<TNPlayOn>(), {.once = true, .save = true});
    ProbeTutor& shown = add("shown", afterIntro(), {.once = true, .save = true, .state = TUTOR_STATE_NO_BACK_KEY});
    ProbeTutor& elsewhere = add("elsewhere", std::make_unique<TNPlayOn>(), {.once = true, .save = true});
    // Both "earlier" and "elsewhere" wait for this; the one registered first is shown, and its
    // close marks it as shown.
    tutorials().onTutorNotify(TNPlayOn{});
    tutorials().hideCurretTutorial(&earlier);
    tutorials().setTutorFlagTmp("step_3", true);
    showAfterIntro();

    // The new part names only "elsewhere", so the marks and flags it does not mention must go, not
    // just the ones it names be added.
    tutorials().updateServerSave(R"({"tutors": [{"name": "elsewhere", "showed": true}]})");
    EXPECT_TRUE(gone(shown));
    EXPECT_FALSE(tutorials().isTutorShowing());
    EXPECT_EQ(tutorials().getCurrentTutor(), nullptr);
    EXPECT_EQ(tutorials().getStateMask(), 0u);
    EXPECT_FALSE(tutorials().getTutorFlagTmp("step_3"));
    EXPECT_TRUE(elsewhere.isShowed());
    // Being hidden by a new save is not a close by the player: the screen keeps no mark and can be
    // offered again.
    EXPECT_FALSE(shown.isShowed());
    EXPECT_EQ(stored(), tutorials().serialize());

    // Proves the replacement by its effect: "earlier" is due once more although it is a once-only
    // screen that was shown, because the new save does not list it.
    tutorials().onTutorNotify(TNPlayOn{});
    EXPECT_TRUE(onScreen(earlier));
}

TEST_F(TutorialManagerTest, AResetHidesTheShownScreenForgetsTheStoredPartAndRegistersTheScreensAnew) {
    enterLevel();
    // Counted before the probe is added, so that the same count after the reset means the probe is
    // gone and the game's own screens are back.
    const size_t registered = tutorials().getRegisteredTutors().size();
    ProbeTutor& shown = add("shown", afterIntro(), {.once = true, .save = true, .state = kNoSwapNoShot});
    showAfterIntro();
    // Puts something into the stored part first; without it the checks after the reset would hold
    // even if nothing were forgotten.
    tutorials().forceCloseTutorial("combo_event_tutor");
    ASSERT_TRUE(settings().has(PlayerData::KEY_TUTORIAL));

    tutorials().reset();
    EXPECT_TRUE(gone(shown));
    EXPECT_FALSE(tutorials().isTutorShowing());
    EXPECT_EQ(tutorials().getStateMask(), 0u);
    EXPECT_EQ(tutorials().getRegisteredTutors().size(), registered);
    EXPECT_EQ(tutorials().getTutorByName("shown"), nullptr);
    EXPECT_FALSE(tutorials().isTutorHasShowed("combo_event_tutor"));
    EXPECT_FALSE(settings().has(PlayerData::KEY_TUTORIAL));
}

TEST_F(TutorialManagerTest, EveryScreenIsRegisteredInOrderAndTheMapFeatureScreensAreNeverDue) {
    launchToMenu();
    const std::vector<std::string> mapFeatures = {"achieve_btn_tutor",
                                                  "quests_popup_tutor",
                                                  "quests_complete_popup_tutor",
                                                  "collections_btn_tutor",
                                                  "collections_popup_stars_tutor",
                                                  "collections_popup_progress_tutor",
                                                  "start_fair_tutor",
                                                  "combo_event_tutor"};
    for (const std::string& name : mapFeatures) {
        const TutorialBase* tutor = tutorials().getTutorByName(name);
        // Stops the test on a name that is not registered, as the next line goes through the
        // pointer.
        ASSERT_TRUE(tutor) << name;
        EXPECT_FALSE(tutor->checkTutorCondition()) << name;
    }
    // Goes the player's way to the map, to see that no screen comes up there and no state bit is
    // set.
    run("wait 1; tap Button_play; until scene GlobalMapScene; tutor; expect name null; expect state 0");
}

}  // namespace
