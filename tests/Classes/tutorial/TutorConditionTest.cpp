/*
 * Brings the game to a known state, a played level or the map, and compares the answer of each
 * tutorial condition with the expected one. The cases are gathered in a table first and checked
 * together afterwards, so the state has to stay as it was set up until expectAll runs. Checks that
 * need a changed state come after the table.
 */
#include "tutorial/TutorCondition.h"

#include "app/GameController.h"
#include "data/UserProfileSave.h"
#include "quests/CollectionController.h"
#include "quests/QuestController.h"
#include "tests/Classes/Window/PopupTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

using TutorConditions = PopupTest;

// One row: the text printed on failure, the condition, and the answer it should give.
struct Case {
    const char* what;
    TutorConditionPtr condition;
    bool holds;
};

// Uses EXPECT, so a failing row is named and the rows after it are still checked.
void expectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.condition->check(), c.holds) << c.what;
}

TEST_F(TutorConditions, AskTheLevelThatIsPlayedOnTheMainMapOnly) {
    launchToMenu();
    run("level 12");
    // Marks the piranha as available without taking it into the level, which is why the two
    // piranha rows below expect different answers.
    PlayerInventory::getInstance()->getResource(Slot::BoosterPiranha)->available = true;
    // Makes this tutorial count as shown without it ever having to appear.
    TutorialManager::getInstance()->forceCloseTutorial("combo_event_tutor");
    std::vector<Case> cases;
    cases.push_back({"this scene", TCMatchScene::create("GameScene"), true});
    cases.push_back({"another scene", TCMatchScene::create("GlobalMapScene"), false});
    cases.push_back({"this level", TCMatchLevel::create(12), true});
    cases.push_back({"another level", TCMatchLevel::create(11), false});
    cases.push_back({"tutorials not skipped", TCTutorsSkippedOnLevel::create(false), true});
    cases.push_back({"tutorials skipped", TCTutorsSkippedOnLevel::create(true), false});
    // The flag asks for the opposite of the class's name: false holds once the tutorial has been
    // shown, true holds while it has not. A name that no tutorial has counts as not shown.
    cases.push_back({"shown", TCTutorHasShowed::create("combo_event_tutor", false), true});
    cases.push_back({"not shown", TCTutorHasShowed::create("combo_event_tutor", true), false});
    cases.push_back({"an unknown one is not shown", TCTutorHasShowed::create("no_such_tutor", true), true});
    cases.push_back({"no popup", TCNoWindowVisible::create(), true});
    cases.push_back({"piranha available", TCPiranhaAvailable::create(), true});
    cases.push_back({"piranha not taken along", TCHasPiranhaBooster::create(), false});
    cases.push_back({"no bullet in the cannon", TCBoosterBullet::create(), false});
    cases.push_back({"no fair runs", TCFairEventIsRunning::create(), false});
    cases.push_back({"no fair passed", TCCountPassedFairs::create(1), false});
    cases.push_back({"none passed", TCCountPassedFairs::create(0), true});
    expectAll(cases);

    // The level number is still 12, but on another map's prefix it must no longer match.
    GameController::getInstance()->mapPrefix = "event_map";
    EXPECT_FALSE(TCMatchLevel::create(12)->check());
}

TEST_F(TutorConditions, AskTheMapItsPearlsButtonAndWhichFeaturesRun) {
    launchToMenu();
    run("wait 1; tap Button_play; until scene GlobalMapScene");
    // Both features are switched off first, so the rows do not depend on what the profile started
    // with.
    UserProfileSave::getInstance()->setQuestsActivated(false);
    UserProfileSave::getInstance()->setCollectionsActivated(false);
    std::vector<Case> cases;
    cases.push_back({"the map", TCMatchScene::create("GlobalMapScene"), true});
    cases.push_back({"no level", TCMatchLevel::create(1), false});
    cases.push_back({"no quests yet", TCQuestsActivated::create(), false});
    cases.push_back({"no collections yet", TCCollectionsActivated::create(), false});
    cases.push_back({"no finished quest", TCQuestsCompleted::create(), false});
    // With quests not yet activated there is nothing completed, and this condition holds all the
    // same.
    cases.push_back({"so none to finish", TCQuestsNotCompleted::create(), true});
    expectAll(cases);

    // Activating through the controllers must be visible to conditions that were false a moment
    // ago.
    QuestController::getInstance()->Activate();
    CollectionController::getInstance()->Activate();
    EXPECT_TRUE(TCQuestsActivated::create()->check());
    EXPECT_TRUE(TCCollectionsActivated::create()->check());

    // The expected answer is read from the scene, so the check fits a top bar with or without the
    // button.
    const bool pearlsShown = Driver::findNode("top/Button_addPearls") != nullptr;
    EXPECT_EQ(TCHasTopPearlsBtn::create()->check(), pearlsShown);
    // A null root must give null, not a crash.
    EXPECT_EQ(findAddPearlsButton(nullptr), nullptr);
    run("popup level_pop");
    EXPECT_FALSE(TCNoWindowVisible::create()->check());
}

}  // namespace
