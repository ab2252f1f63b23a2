/*
 * Checks what EventsController keeps, drops, starts and pays, given a schedule and progress texts
 * written by hand. launchWith() writes the schedule and launches up to the map. The tests of
 * stored or damaged progress then wait for the definitions, hand a text to deserialize(), which
 * replaces what was running, and look at the result, mostly after checkEventsState() has acted on
 * it. Valid start times are counted back from the server's time, so they lie in the past whenever
 * the test runs.
 */
#include "game/PlayerInventory.h"
#include "game/events/EventsController.h"
#include "social/playfab/cServerSettings.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class EventsState : public GameTest {
protected:
    void launchWith(const std::string& events, const std::string& cycleEvents = "") {
        // Both arguments are pasted between array brackets, so several events are given as one
        // text with commas between them.
        home.write("events.json", R"({"cycle_events":[)" + cycleEvents + R"(],"events":[)" + events + "]}");
        options.events = home.path() / "events.json";
        launchToMenu();
        run("wait 1; tap Button_play; until scene GlobalMapScene");
    }

    static Json stored() { return Json::parse(EventsController::getInstance()->serialize()).value_or(Json()); }
    static int coins() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins); }
};

TEST_F(EventsState, AResetThatEndsBesideARunningEventKeepsThatEventsHistory) {
    // The combo event runs before the reset in the running list, and is still running when the reset ends.
    launchWith(R"({"name":"Voyage","v":{"n":1,"d":0},"c_combo":{"t":3600,"p":[{"c":5,"r":[{"t":"coins","c":1}]}]}},
                  {"name":"Pause","v":{"n":1,"d":0},"c_rst":{"t":60,"evts":["Voyage"]}})");
    run("until popup combo_start_popup; tap Button_closePopUp; until clear");
    ASSERT_EQ(stored()["evs_progress"].elements().size(), 2u);

    // Pause lasts 60 seconds and Voyage 3600, so after 120 seconds the reset is over while Voyage
    // still has 3480 to go.
    run("away 120");
    EventsController::getInstance()->checkEventsState(false);
    const Json progress = stored();
    ASSERT_EQ(progress["evs_progress"].elements().size(), 1u) << progress.dump();
    EXPECT_EQ(progress["evs_progress"][0]["n"].asString(), "Voyage");
    // Voyage is in the reset's list, yet its entry stays, as running and with no pass; Pause has
    // ended and counts one pass.
    const Json expected =
        Json::parse(R"([{"n":"Voyage","st":1,"passCount":0},{"n":"Pause","st":2,"passCount":1}])").value();
    EXPECT_EQ(progress["evs_hist"], expected) << "the running event's history stays, so it does not start twice";
    EXPECT_THAT(takeProblems(), testing::IsEmpty());
}

TEST_F(EventsState, DamagedProgressIsDroppedAndPaysNothing) {
    launchWith(R"({"name":"Voyage","v":{"n":1,"d":0},"c_combo":{"t":3600,"p":[{"c":5,"r":[{"t":"coins","c":40}]},
                                                                          {"c":10,"r":[{"t":"coins","c":250}]}]}})",
               R"({"name":"Fair","v":{"n":1,"d":0},"c_fair":{"m":"fair1","t":86400,"r":[{"t":"coins","c":150}]}})");
    run("wait 3");
    EventsController* events = EventsController::getInstance();
    ASSERT_TRUE(events->isReady());
    const int64_t now = cServerSettings::GetInstance()->GetServerTime();
    // Fills in one progress with both events. The value of other goes into the states, pass counts
    // and priorities, and count into both phases. The parameters are long long because %lld reads
    // that type.
    const auto progress = [](long long comboStart, long long phase, long long count, long long fairStart,
                             long long other) {
        return format(
            R"({"evs_hist":[{"n":"Voyage","st":%lld,"passCount":%lld},{"n":"Fair","st":%lld,"passCount":%lld}],)"
            R"("evs_progress":[{"n":"Voyage","st":%lld,"pr":%lld,"cmb":{"t_s":%lld,"c_p":%lld,)"
            R"("p_p":[{"c":%lld},{"c":%lld}]}}],"cycle_ev_progress":{"n":"Fair","st":%lld,"pr":%lld,)"
            R"("f":{"is_rew":false,"compl":false,"start_wnd":true,"t_s":%lld}}})",
            other, other, other, other, other, other, comboStart, phase, count, count, other, other, fairStart);
    };
    constexpr int64_t kTop = 2147483647;
    // A fault in one event drops that event alone: with a bad combo the fair stays, and the other
    // way round. Voyage has two phases, numbered 0 and 1, so 2 and -1 both lie outside. The first
    // case spoils both events at once.
    const struct {
        const char* what;
        std::string progress;
        bool comboKept, fairKept;
    } cases[] = {
        {"every number at the top of 32 bits", progress(kTop, kTop, kTop, kTop, kTop), false, false},
        {"a phase beyond the phases", progress(now - 60, 2, 10, now - 60, 1), false, true},
        {"a phase before the first", progress(now - 60, -1, 10, now - 60, 1), false, true},
        {"a combo started later than now", progress(now + 60, 1, 10, now - 60, 1), false, true},
        {"a fair started later than now", progress(now - 60, 1, 10, now + 60, 1), true, false},
        {"full phases counted in time", progress(now - 60, 1, 10, now - 60, 1), true, true},
    };
    for (const auto& c : cases) {
        const int before = coins();
        events->deserialize(c.progress);
        EXPECT_EQ(events->FindActiveEvent("Voyage") != nullptr, c.comboKept) << c.what;
        EXPECT_EQ(events->getCycleEvent() != nullptr, c.fairKept) << c.what;
        events->checkEventsState(true);
        // Its chest is offered, and pays the highest full phase, only when the phases were counted in play.
        ActiveComboEventContent* chest = events->getComboContentToShowRewardWindow();
        EXPECT_EQ(chest != nullptr, c.comboKept) << c.what;
        // Also called with null where the combo was dropped, and must pay nothing then. With 10
        // counted in both phases, which ask for 5 and 10, it pays 250, the prize of the higher
        // one, not 290.
        events->getRewards(chest);
        EXPECT_EQ(coins(), before + (c.comboKept ? 250 : 0)) << c.what;
    }
}

// What damaged progress held is lost, but the events it held have run: none starts again with its full time, however
// damaged their history is too, and the cycle goes on after the one it held.
TEST_F(EventsState, DroppedProgressStartsNoEventAfreshWhateverItsHistory) {
    launchWith(R"({"name":"Voyage","v":{"n":1,"d":0},"c_combo":{"t":3600,"p":[{"c":5,"r":[{"t":"coins","c":40}]}]}})",
               R"({"name":"Fair","v":{"n":1,"d":0},"c_fair":{"m":"fair1","t":86400,"r":[]}},)"
               R"({"name":"Fair2","v":{"n":1,"d":0},"c_fair":{"m":"fair2","t":86400,"r":[]}})");
    run("wait 3");
    EventsController* events = EventsController::getInstance();
    ASSERT_TRUE(events->isReady());
    // The running events carry damaged numbers in both rounds. What varies is the state in the
    // history, between a plausible 1 and a damaged 2147483647.
    const auto progress = [](const char* historyState) {
        constexpr auto kTop = "2147483647";
        return format(R"({"evs_hist":[{"n":"Voyage","st":%s,"passCount":0},{"n":"Fair","st":%s,"passCount":0}],)"
                      R"("evs_progress":[{"n":"Voyage","st":%s,"pr":%s,"cmb":{"t_s":%s,"c_p":0,"p_p":[{"c":1}]}}],)"
                      R"("cycle_ev_progress":{"n":"Fair","st":%s,"pr":%s,"f":{"is_rew":false,"compl":false,)"
                      R"("start_wnd":true,"t_s":%s}}})",
                      historyState, historyState, kTop, kTop, kTop, kTop, kTop, kTop);
    };
    for (const char* history : {"1", "2147483647"}) {
        events->deserialize(progress(history));
        events->checkEventsState(true);
        EXPECT_FALSE(events->FindActiveEvent("Voyage")) << history;
        // Voyage counts as passed although its progress was dropped, which keeps
        // checkEventsState() from starting it again for another 3600 seconds.
        EXPECT_TRUE(events->HasPassedEvent("Voyage")) << history;
        ASSERT_TRUE(events->getCycleEvent()) << history;
        // Fair is treated as done, so the cycle moves on to the next one in the schedule.
        EXPECT_EQ(events->getCycleEvent()->getName(), "Fair2") << history;
    }
}

TEST_F(EventsState, ASingleFairStartedBesideAStoredTopPriorityStaysAtTheTop) {
    // Younger has a condition that names Nobody, an event this schedule does not have; the test
    // starts it by name below.
    launchWith(R"({"name":"Elder","v":{"n":1,"d":0},"c_fair":{"m":"fair3","t":600,"r":[]}},)"
               R"({"name":"Younger","v":{"n":1,"d":0},"con":{"cm_e":{"arr":["Nobody"]}},)"
               R"("c_fair":{"m":"fair3","t":600,"r":[]}})");
    run("wait 3");
    EventsController* events = EventsController::getInstance();
    const int64_t now = cServerSettings::GetInstance()->GetServerTime();
    events->deserialize(
        format(R"({"evs_hist":[{"n":"Elder","st":1,"passCount":0}],"evs_progress":[{"n":"Elder","st":1,)"
               R"("pr":2147483647,"f":{"is_rew":false,"compl":false,"start_wnd":true,"t_s":%lld}}]})",
               static_cast<long long>(now - 60)));
    events->StartEvent("Younger");
    const auto& running = events->getRunningEvents();
    ASSERT_EQ(running.size(), 2u);
    // Elder already has the largest signed 32-bit value, so one more would overflow. The new fair
    // gets the same priority instead.
    for (const auto& event : running) EXPECT_EQ(event->getPriority(), 2147483647) << event->getName();
}

}  // namespace
