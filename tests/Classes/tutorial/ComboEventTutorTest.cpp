#include "data/PlayerData.h"
#include "tests/support/GameTest.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

class ComboEventTutorTest : public GameTest {
protected:
    ComboEventTutorTest() { options.store.emplace_back("tutorial", "{}"); }
    static TutorialManager& tutorials() { return *TutorialManager::getInstance(); }
};

}  // namespace

// The combo event's screen in a level only opens the event's info popup and forbids the back key; the popup's close
// hides it, once for good.
TEST_F(ComboEventTutorTest, OpensTheInfoPopupAndClosesWithItOnce) {
    run("level 5");
    tutorials().onTutorNotify(TNComboEventIncrement{});
    const Json shown = run("wait 1; tutor");
    EXPECT_EQ(shown["name"].asString(), "combo_event_tutor");
    EXPECT_EQ(shown["state"].asInt(), TUTOR_STATE_NO_BACK_KEY);
    EXPECT_EQ(run("state")["popups"].dump(), R"(["info_combo"])");

    tutorials().hideCurretTutorialByName("another_tutor");
    EXPECT_TRUE(tutorials().isTutorShowing());
    tutorials().hideCurretTutorialByName("combo_event_tutor");
    EXPECT_FALSE(tutorials().isTutorShowing());
    EXPECT_TRUE(tutorials().isTutorHasShowed("combo_event_tutor"));
    EXPECT_NE(PlayerData::getKey(PlayerData::KEY_TUTORIAL).find("combo_event_tutor"), std::string::npos);

    run("dismiss");
    tutorials().onTutorNotify(TNComboEventIncrement{});
    EXPECT_EQ(tutorials().getCurrentTutor(), nullptr);
}
