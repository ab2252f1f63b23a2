#include "game/events/EventsController.h"

#include "Window/FairWindows.h"
#include "data/PlayerData.h"
#include "map/GlobalMap.h"
#include "social/playfab/cPlayfabResponse.h"
#include "social/playfab/cServerSettings.h"
#include "tests/Classes/Window/PopupTest.h"

using namespace engine;

namespace {

constexpr auto kCycleFair = R"({"cycle_events": [{"name": "EventFair1", "v": {"n": 1, "d": 0},
    "c_fair": {"m": "fair1", "t": 86400, "r": [{"t": "coins", "c": 150}]}}], "events": []})";

/// A player who has seen the story and is not offered to buy away the ads.
constexpr auto kProfile = R"({"first_comics":true,"first_launch":true,"activate_ad":false})";

class EventsControllerTest : public PopupTest {
protected:
    /// On the main map, with the backend serving that schedule.
    void start(std::string_view schedule) {
        overlay.write("schedule.json", schedule);
        options.events = overlay.path() / "schedule.json";
        options.store.emplace_back("user_profile", kProfile);
        launchToMenu();
        passLevelsBefore(12);
        run("wait 1; tap Button_play; until scene GlobalMapScene; wait 3");
    }
    static EventsController* events() { return EventsController::getInstance(); }
    static std::string stored() { return PlayerData::getKey(PlayerData::KEY_EVENTS_PROGRESS); }
};

TEST_F(EventsControllerTest, ABackendSaveEndsEventsUnderTheirPopupsAndIsKeptOnTheDevice) {
    start(kCycleFair);
    run("until popup fair_info_popup; wait 1");
    const EventsController::FairHandle handle{events()->getActiveCycleFairContent()};
    ASSERT_TRUE(handle.get());

    // Another device's save, in which no fair runs.
    events()->updateServerSave(R"({"evs_hist":[],"evs_progress":[]})");
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_NE(textOf("lbl_timer"), "00:00:00");
    run("wait 2");
    EXPECT_EQ(textOf("lbl_timer"), "00:00:00");
    EXPECT_EQ(Json::parse(stored()).value(), Json::parse(R"({"evs_hist":[],"evs_progress":[]})").value());
}

TEST_F(EventsControllerTest, NothingStartsBeforeTheServerTimeIsKnown) {
    options.store.emplace_back("user_profile", kProfile);
    runEarlierLaunch("until scene MainMenuScene");
    options.offline = true;
    run("until scene MainMenuScene");
    ASSERT_FALSE(cServerSettings::GetInstance()->IsServerTimeInited());
    events()->deserialize("");
    cGetEventsResponse answer(true, REQ_GET_EVENTS);
    answer.rawData = kCycleFair;
    events()->HandlePlayfabResponse(&answer);
    ASSERT_TRUE(events()->isReady());
    events()->checkEventsState(false);
    EXPECT_EQ(events()->getCycleEvent(), nullptr);
    EXPECT_FALSE(events()->HasPassedEvent("EventFair1"));

    cServerSettings::GetInstance()->RecalcServerTime(1800000000);
    events()->checkEventsState(false);
    ASSERT_TRUE(events()->getCycleEvent());
    EXPECT_TRUE(events()->getCycleEvent()->IsRunnig());
}

TEST_F(EventsControllerTest, AFairWithoutAMapNeverStartsAndASingleFairsPanelKeepsOneLook) {
    start(R"({"cycle_events": [], "events": [
        {"name": "blank", "c_fair": {"m": "", "t": 600, "r": [{"t": "coins", "c": 5}]}},
        {"name": "nowhere", "c_fair": {"m": "fair9", "t": 600, "r": [{"t": "coins", "c": 5}]}},
        {"name": "EventFair3", "c_fair": {"m": "fair3", "t": 600, "r": [{"t": "coins", "c": 5}]}}]})");
    run("until popup fair_info_popup; tap Button_play; until scene GlobalMapScene; wait 3");
    for (const char* name : {"blank", "nowhere"}) {
        EXPECT_FALSE(events()->FindActiveEvent(name)) << name;
        EXPECT_FALSE(events()->HasPassedEvent(name)) << name;
    }
    ASSERT_TRUE(events()->FindActiveEvent("EventFair3"));

    // The panel is drawn every second; each drawing replaces the look of the last.
    run("wait 10");
    EXPECT_LE(Driver::requireNode(" fairOpenPanel3").getNumberOfRunningActions(), 2u);
}

TEST_F(EventsControllerTest, ARedrawOfThePrizePopupNeitherReopensTheChestNorPaysTwice) {
    start(kCycleFair);
    run("until popup fair_info_popup; tap Button_play; until scene GlobalMapScene; wait 3");
    for (int level = 1; level <= 8; ++level) {
        PlayerData::getInstance()->storeLevelResult(level, "fair1", {100, 1}, true, false);
    }
    LocationsController::getInstance()->updateByPrefix("fair1");
    events()->RecalcFairProgress();
    const int coins = amount(Slot::Coins);
    GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_ALL);
    run("until popup event_reward_popup; wait 4");
    Window* popup = WindowController::getWindow("event_reward_popup");
    ASSERT_TRUE(popup);

    // What a change of the social session does, with the chest open and then with the prizes on their way.
    popup->update();
    EXPECT_TRUE(shows("golden_chest_open"));
    run("tap Button_claim; wait 0.3");
    popup->update();
    run("wait 4");
    EXPECT_EQ(popups(), Ids{});
    EXPECT_EQ(amount(Slot::Coins), coins + 150);
    run("wait 4");
    EXPECT_EQ(amount(Slot::Coins), coins + 150);
}

}  // namespace
