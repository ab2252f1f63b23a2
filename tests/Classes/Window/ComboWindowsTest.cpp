#include "Window/WindowController.h"
#include "game/PlayerInventory.h"
#include "game/events/ComboData.h"
#include "game/events/EventsController.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

/// Single combo events of phases needing 1 and 2 combos, the second paying 30 coins.
std::string schedule(const std::vector<std::string>& names) {
    std::string events;
    for (const std::string& name : names) {
        if (!events.empty()) events += ",";
        events += R"({"name":")" + name +
                  R"(","v":{"n":1,"d":0},"c_combo":{"t":3600,"p":[)"
                  R"({"c":1,"r":[{"t":"coins","c":10}]},{"c":2,"r":[{"t":"coins","c":30}]}]}})";
    }
    return R"({"cycle_events":[],"events":[)" + events + "]}";
}

class ComboWindows : public GameTest {
protected:
    void launchWith(const std::vector<std::string>& names) {
        home.write("combo-events.json", schedule(names));
        options.events = home.path() / "combo-events.json";
        launchToMenu();
        run("wait 1; tap Button_play; until scene GlobalMapScene");
    }

    static EventsController* events() { return EventsController::getInstance(); }
    static int coins() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins); }
    static Json stored() { return Json::parse(events()->serialize()).value_or(Json()); }
};

TEST_F(ComboWindows, EachStartPopupMarksTheEventItWasOpenedFor) {
    launchWith({"ComboA", "ComboB"});
    // Were both popups handed the first event, the second would open again for ever.
    run("until popup combo_start_popup; wait 1; tap Button_closePopUp; until popup combo_start_popup; wait 1");
    run("tap Button_closePopUp; until clear");
    const Json progress = stored()["evs_progress"];
    ASSERT_EQ(progress.elements().size(), 2u);
    for (const Json& event : progress.elements()) EXPECT_TRUE(event["cmb"]["start_wnd"].asBool()) << event.dump();
}

TEST_F(ComboWindows, APopupWhoseEventHasGoneShowsNothingAndClosesQuietly) {
    launchWith({"ComboA"});
    run("until popup combo_start_popup; wait 1");
    EXPECT_NE(run("node lbl_timer")["text"].asString(), "00:00:00");
    // A save from the backend replaces the running events under the popup.
    events()->updateServerSave(R"({"evs_hist":[{"n":"ComboA","st":2,"passCount":1}],"evs_progress":[]})");
    run("wait 2");
    EXPECT_EQ(run("node lbl_timer")["text"].asString(), "00:00:00");
    run("tap Button_closePopUp; until clear");
    EXPECT_THAT(takeProblems(), testing::IsEmpty());
}

TEST_F(ComboWindows, ARedrawDuringTheRewardNeitherReplaysItNorPaysTwice) {
    launchWith({"ComboA"});
    run("until popup combo_start_popup; tap Button_closePopUp; until clear");
    ActiveComboEventContent* combo = events()->getActiveComboContent();
    ASSERT_TRUE(combo);
    ComboData level;
    for (int i = 0; i < 5; ++i) level.inc();  // three combos fill both phases
    combo->addComboData(&level);
    ASSERT_TRUE(events()->checkShowComboRewardWindow());

    const int before = coins();
    WindowController::create("combo_reward_popup", true, EventsController::ComboHandle{combo});
    run("until popup combo_reward_popup");
    for (int i = 0; i < 3; ++i) {
        WindowController::updateWindows();  // as a change of the social session does
        run("wait 0.5");
    }
    run("tap Button_claim; wait 0.5");
    WindowController::updateWindows();
    run("until clear");
    EXPECT_EQ(coins(), before + 30) << "only the highest full phase pays, once";
    EXPECT_FALSE(events()->getActiveComboContent()) << "a rewarded event whose last phase is full has ended";
}

}  // namespace
