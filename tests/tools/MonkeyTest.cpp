#include "Window/Window.h"
#include "tests/support/GameTest.h"
#include "tools/drive/Monkey.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

class MonkeyChoice : public GameTest {
protected:
    /// A returning player who has won the levels up to that one, and opens the next from the map.
    void openFromMap(int passed, const char* profile = R"({"first_comics":true,"first_launch":true})") {
        options.store.emplace_back("user_profile", profile);
        for (int level = 1; level <= passed; ++level)
            options.store.emplace_back(format("level%i", level), R"({"score":1000,"star":1})");
        run(
            format("until scene MainMenuScene; wait 1; tap Button_play; until scene GlobalMapScene; wait 2; "
                   "tap label_%i",
                   passed + 1));
    }
};

}  // namespace

// Short of pearls for level 12's piranha, a player opens "More pearls" over the start popup, and the lesson that
// points at play waits unseen under it: heading on, the monkey touches the popup, as a player would, not the hidden
// lesson that no touch gets past. Back on the start popup, the lesson shows and takes the touches again. The "+5"
// booster is known already, so that no pointer of the start popup's own stands beside the lesson.
TEST_F(MonkeyChoice, LeavesALessonThatWaitsUnseenToThePopupOverIt) {
    options.store.emplace_back("palyer_inventory", R"({"resources":[{"id":0,"amount":300},
        {"id":1,"amount":20,"available":true},{"id":5,"amount":0,"available":true},
        {"id":8,"amount":0,"available":true}]})");
    openFromMap(11, R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
    run("until popup level_pop; wait 1.6; tap 384 300; wait 1.6; tap touch_panel; wait 1");
    run(R"(state; expect popups ["level_pop","fill_pearls_pop"]; tutor; expect name piranha_start_btn_tutor)");
    run("tutor; expect state 0; expect holes []");

    const Node* front = Monkey::inFront();
    ASSERT_NE(front, nullptr);
    const auto* popup = dynamic_cast<const Window*>(front);
    ASSERT_NE(popup, nullptr) << "the touches go to " << front->getName();
    EXPECT_EQ(popup->getId(), "fill_pearls_pop");

    run(R"(back; wait 1; state; expect popups ["level_pop"]; tutor; expect state 8)");
    EXPECT_EQ(Monkey::inFront(), TutorialManager::getInstance()->getCurrentTutor());
}

// Level 3's swap lesson comes with the level and waits unseen under its banner and whatever popup follows: the
// monkey's touches go past it to what shows, until the field has started.
TEST_F(MonkeyChoice, LeavesTheSwapLessonUnseenUnderTheBannerToWhatShows) {
    openFromMap(2);
    run("until popup level_pop; wait 1; tap Button_playLevel; until scene GameScene");
    run("tutor; expect name ball_swap_tutor; node tutor_holder/text_panel; expect visible false");
    EXPECT_EQ(Monkey::inFront(), Hand::frontPopup());
    run("until clear; wait 1; node tutor_holder/text_panel; expect visible true");
    EXPECT_EQ(Monkey::inFront(), TutorialManager::getInstance()->getCurrentTutor());
}

// Level 8 brings the fireball bonus and points at its button once play starts. A popup that opens over the pointer,
// as the quit prompt does, alone takes the monkey's touches until it has closed and the pointer is in front again.
TEST_F(MonkeyChoice, LeavesALevelsPointerThatAPopupCoversToThePopup) {
    options.passed = 7;  // who knows the boosters of those levels, and meets no pointer at the start popup
    openFromMap(7);
    run("until popup level_pop; wait 1; tap Button_playLevel; until popup popup_level_intro");
    run("back; until clear; wait 1");
    run("tutor; expect pointer true; node step_focus/tap_area; expect visible true");
    EXPECT_EQ(Monkey::inFront(), Driver::findNode("step_focus/tap_area"));

    run("back; until popup level_quite_pop; wait 1; node step_focus/tap_area; expect visible true");
    ASSERT_NE(Hand::frontPopup(), nullptr);
    EXPECT_EQ(Monkey::inFront(), Hand::frontPopup());

    run("back; until clear; wait 1; tutor; expect pointer true");
    EXPECT_EQ(Monkey::inFront(), Driver::findNode("step_focus/tap_area"));
}
