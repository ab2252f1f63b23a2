#include "game/events/EventsController.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class EventsState : public GameTest {
protected:
    void launchWith(const std::string& events) {
        home.write("events.json", R"({"cycle_events":[],"events":[)" + events + "]}");
        options.events = home.path() / "events.json";
        launchToMenu();
        run("wait 1; tap Button_play; until scene GlobalMapScene");
    }

    static Json stored() { return Json::parse(EventsController::getInstance()->serialize()).value_or(Json()); }
};

TEST_F(EventsState, AResetThatEndsBesideARunningEventKeepsThatEventsHistory) {
    // The combo event runs before the reset in the running list, and is still running when the reset ends.
    launchWith(R"({"name":"Voyage","v":{"n":1,"d":0},"c_combo":{"t":3600,"p":[{"c":5,"r":[{"t":"coins","c":1}]}]}},
                  {"name":"Pause","v":{"n":1,"d":0},"c_rst":{"t":60,"evts":["Voyage"]}})");
    run("until popup combo_start_popup; tap Button_closePopUp; until clear");
    ASSERT_EQ(stored()["evs_progress"].elements().size(), 2u);

    run("away 120");
    EventsController::getInstance()->checkEventsState(false);
    const Json progress = stored();
    ASSERT_EQ(progress["evs_progress"].elements().size(), 1u) << progress.dump();
    EXPECT_EQ(progress["evs_progress"][0]["n"].asString(), "Voyage");
    const Json expected =
        Json::parse(R"([{"n":"Voyage","st":1,"passCount":0},{"n":"Pause","st":2,"passCount":1}])").value();
    EXPECT_EQ(progress["evs_hist"], expected) << "the running event's history stays, so it does not start twice";
    EXPECT_THAT(takeProblems(), testing::IsEmpty());
}

}  // namespace
