/*
 * Plays the events system inside a launched game: a JSON schedule takes the backend's place,
 * scripted taps and waits move the game on, and the checks read EventsController, the popups, the
 * coins and the stored progress. The schedule and the options have to be set before the launch
 * that uses them. Two tests also run a game in another home folder through runElsewhere() and
 * compare the running events by name, with the help of runningByName().
 */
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

// The same fair beside a combo event with two phases, so that a save holds progress in both of its
// places: the list of running events and the cycle's own entry.
constexpr auto kFairAndCombo = R"({"cycle_events": [{"name": "EventFair1", "v": {"n": 1, "d": 0},
    "c_fair": {"m": "fair1", "t": 86400, "r": [{"t": "coins", "c": 150}]}}],
    "events": [{"name": "ComboA", "v": {"n": 1, "d": 0}, "c_combo": {"t": 86400,
        "p": [{"c": 1, "r": [{"t": "coins", "c": 10}]}, {"c": 2, "r": [{"t": "coins", "c": 30}]}]}}]})";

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
    // Taken while the fair runs and its popup is open, so the same handle can be asked again once
    // the fair is gone. It has to give null then, not a pointer to content that no longer exists.
    const EventsController::FairHandle handle{events()->getActiveCycleFairContent()};
    ASSERT_TRUE(handle.get());

    // Another device's save, in which no fair runs.
    events()->updateServerSave(R"({"evs_hist":[],"evs_progress":[]})");
    EXPECT_EQ(handle.get(), nullptr);
    // The popup outlives its event. Right after the save the label still shows the time drawn
    // last; the next drawings, within two seconds, bring it down to zero.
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
    // Progress and schedule are handed over directly, since this launch is offline. That makes the
    // controller ready, yet without a server time a check must neither start the fair nor mark it
    // as passed.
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
    // A fair that cannot start is skipped without a trace: it is not running, and its history does
    // not count it as passed.
    for (const char* name : {"blank", "nowhere"}) {
        EXPECT_FALSE(events()->FindActiveEvent(name)) << name;
        EXPECT_FALSE(events()->HasPassedEvent(name)) << name;
    }
    ASSERT_TRUE(events()->FindActiveEvent("EventFair3"));

    // The panel is drawn every second; each drawing replaces the look of the last.
    run("wait 10");
    // About ten drawings have taken place by now. If each added its actions to those of the one
    // before, the count would go well past 2. The node's name does begin with a space.
    EXPECT_LE(Driver::requireNode(" fairOpenPanel3").getNumberOfRunningActions(), 2u);
}

TEST_F(EventsControllerTest, ARedrawOfThePrizePopupNeitherReopensTheChestNorPaysTwice) {
    start(kCycleFair);
    run("until popup fair_info_popup; tap Button_play; until scene GlobalMapScene; wait 3");
    // Eight results on fair1 go into the player data first, then the fair's locations are
    // refreshed and its progress is counted again. After that the entry tasks lead to the prize
    // popup.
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
    // A second payment could also come late, so the sum is read once more after four seconds: it
    // stays at 150 above the start, not 300.
    run("wait 4");
    EXPECT_EQ(amount(Slot::Coins), coins + 150);
}

/// The running events of a stored events part, by name: each one's state and parts as stored.
Json runningByName(const std::string& text) {
    // Running events are kept in a list and the cycle's event in an entry of its own, which may be
    // absent. Both go into one object keyed by name, so a lookup does not depend on where an event
    // was stored.
    const Json part = Json::parse(text).value_or(Json());
    Json running = Json::object();
    for (const Json& event : part["evs_progress"].elements()) running.set(event["n"].asString(), event);
    if (const Json& cycle = part["cycle_ev_progress"]; cycle.isObject()) running.set(cycle["n"].asString(), cycle);
    return running;
}

TEST_F(EventsControllerTest, ASecondDeviceThatTakesTheSaveBeforeTheEventsComeKeepsTheRunningEvents) {
    overlay.write("schedule.json", kFairAndCombo);
    const TemporaryFolder first;
    std::filesystem::create_directories(home.path() / "backend");
    // Both homes share one backend folder through the link, so what the first device saves is
    // there for the second.
    std::filesystem::create_directory_symlink(home.path() / "backend", first.path() / "backend");
    const std::vector<Json> played = runElsewhere(
        "until scene MainMenuScene; wait 1; profile Ann; tap Button_FBconnect; until popup fb_connect_ok; wait 2; "
        "dismiss; tap Button_play; until scene GlobalMapScene; wait 3; dismiss; level 37; autoplay; wait 5; "
        "stored events_progress",
        {.home = first.path(),
         .events = overlay.path() / "schedule.json",
         .store = {{"user_profile", kProfile}},
         .passed = 36});
    const Json running = runningByName(played.back()["value"].asString());
    // Guards the comparison below: without it, two saves that both lack the events would look
    // equal.
    ASSERT_TRUE(running.has("ComboA") && running.has("EventFair1")) << running.dump();

    // At once, before the backend has described its events.
    options.events = overlay.path() / "schedule.json";
    options.store.emplace_back("user_profile", kProfile);
    options.passed = 36;
    run("until scene MainMenuScene; profile Ann; tap Button_FBconnect; until popup save_pop; "
        "tap Button_useServerSave; until popup fb_connect_ok; wait 20");
    const Json kept = runningByName(stored());
    for (const char* name : {"ComboA", "EventFair1"}) {
        // Compared as text, so state, priority, start time and counts all have to come back as the
        // first device left them. An event started afresh would show in its start time.
        EXPECT_EQ(kept[name].dump(), running[name].dump()) << name;
        const cEventHistoryElement* entry = events()->FindEventHistory(name);
        EXPECT_TRUE(entry && entry->state == EVENT_STATE_RUNNING) << name;
    }
    ASSERT_TRUE(events()->getActiveComboContent());
    ASSERT_TRUE(events()->getActiveCycleFairContent());
    EXPECT_TRUE(events()->getActiveCycleFairContent()->startWindowShown);
}

TEST_F(EventsControllerTest, ProgressRestoredWithoutTheCachedDefinitionsIsMatchedWhenTheyCome) {
    const auto progress = R"({"evs_hist": [{"n": "EventFair1", "st": 1, "passCount": 0}], "evs_progress": [],
        "cycle_ev_progress": {"n": "EventFair1", "st": 1, "pr": -1,
                              "f": {"is_rew": false, "compl": false, "start_wnd": true, "t_s": 1800270000}}})";
    overlay.write("schedule.json", kCycleFair);
    for (const char* cache : {"", R"({"events": [{"name": 5}], "cycle_events": 7)", "[]"}) {
        SCOPED_TRACE(cache);
        const TemporaryFolder device;
        Driver::Options launch{.home = device.path(),
                               .events = overlay.path() / "schedule.json",
                               .store = {{"user_profile", kProfile}, {PlayerData::KEY_EVENTS_PROGRESS, progress}}};
        if (*cache) launch.store.emplace_back(PlayerData::KEY_CACHE_CONTENT, cache);
        const std::vector<Json> answers =
            runElsewhere("until scene MainMenuScene; wait 5; stored events_progress", launch);
        // The progress has to come out unchanged once the backend's definitions are there,
        // whatever the cache held. History is not compared, because runningByName() leaves it out.
        EXPECT_EQ(runningByName(answers.back()["value"].asString()).dump(), runningByName(progress).dump());
    }
}

}  // namespace
