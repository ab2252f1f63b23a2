#include "Window/WindowController.h"
#include "game/PlayerInventory.h"
#include "game/events/ComboData.h"
#include "game/events/EventsController.h"
#include "map/GlobalMap.h"
#include "social/playfab/cServerSettings.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

/// Single combo events of phases needing 1 and 2 combos, the first paying 10 coins and the second 30, each lasting
/// its own number of seconds (an hour when none is given).
std::string schedule(const std::vector<std::string>& names, const std::vector<int>& durations) {
    std::string events;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!events.empty()) events += ",";
        events += R"({"name":")" + names[i] + R"(","v":{"n":1,"d":0},"c_combo":{"t":)" +
                  std::to_string(i < durations.size() ? durations[i] : 3600) +
                  R"(,"p":[{"c":1,"r":[{"t":"coins","c":10}]},{"c":2,"r":[{"t":"coins","c":30}]}]}})";
    }
    return R"({"cycle_events":[],"events":[)" + events + "]}";
}

class ComboWindows : public GameTest {
protected:
    void launchWith(const std::vector<std::string>& names, const std::vector<int>& durations = {}) {
        home.write("combo-events.json", schedule(names, durations));
        options.events = home.path() / "combo-events.json";
        launchToMenu();
        run("wait 1; tap Button_play; until scene GlobalMapScene");
    }

    static EventsController* events() { return EventsController::getInstance(); }
    static int coins() { return PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Coins); }
    static Json stored() { return Json::parse(events()->serialize()).value_or(Json()); }
    static ActiveComboEventContent& combo(const std::string& name) {
        const cActiveEvent* event = events()->FindActiveEvent(name);
        if (!event || !event->combo) throw DriveError(name + " runs no combo");
        return *event->combo;
    }
    static void pour(ActiveComboEventContent& event, int combos) {
        ComboData level;
        for (int i = 0; i < combos + 2; ++i) level.inc();
        event.addComboData(&level);
    }
    /// The map's entry checks, as on coming back to the map.
    void enterMap() {
        GlobalMap::getMapInstance()->onEnterProcessTask(ENTER_TASKS_ALL);
        run("wait 1");
    }
    /// Both events start, and their start popups are closed.
    void launchTwo(const std::vector<int>& durations) {
        launchWith({"ComboA", "ComboB"}, durations);
        run("until popup combo_start_popup; wait 1; tap Button_closePopUp; until popup combo_start_popup; wait 1");
        run("tap Button_closePopUp; until clear");
    }
    static bool shows(const std::string& path) { return Driver::requireNode(path).isVisibleInTree(); }
    /// The open chest in the reward popup, its buttons on.
    static bool isOpen() {
        const auto* claim = dynamic_cast<const ui::Button*>(&Driver::requireNode("Button_claim"));
        return shows("chest_open") && claim && claim->isEnabled();
    }
    /// Whether the reward popup's open chest is of that kind ("wood", "bronze", "silver", "gold").
    static bool showsChest(const std::string& kind) {
        const auto* lid = dynamic_cast<const Sprite*>(&Driver::requireNode("chest_open/lid"));
        return lid && lid->getSpriteFrame() == SpriteFrameCache::instance().get("popups/chest_" + kind + "_open.png");
    }
    static void moveServerTime(int64_t seconds) {
        cServerSettings* server = cServerSettings::GetInstance();
        server->RecalcServerTime(server->GetServerTime() + seconds);
    }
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

// A save taken from the backend replaces the running events while the map opens on new progress: with its event gone
// there is nothing to sail, and every way out closes it.
TEST_F(ComboWindows, TheMapWhoseEventGoesAsItOpensStillCloses) {
    launchWith({"ComboA"});
    run("until popup combo_start_popup; wait 1; tap Button_closePopUp; until clear");
    const std::string running = stored().dump();
    for (const char* way : {"tap Button_goTo", "tap Button_closePopUp", "back"}) {
        events()->updateServerSave(running);
        pour(combo("ComboA"), 1);
        WindowController::create("combo_map_popup", true, EventsController::ComboHandle{&combo("ComboA")});
        run("wait 0.1");
        events()->updateServerSave(R"({"evs_hist":[{"n":"ComboA","st":1,"passCount":0}],"evs_progress":[]})");
        run(std::string("wait 2; ") + way + "; wait 2");
        EXPECT_EQ(Driver::popupIds(), std::vector<std::string>{}) << way;
        run("dismiss");
    }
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
    run("until popup combo_reward_popup; wait 3");
    EXPECT_TRUE(showsChest("bronze")) << "the second phase's chest";
    for (int i = 0; i < 3; ++i) {
        WindowController::updateWindows();  // as a change of the social session does
        EXPECT_TRUE(isOpen()) << "the chest neither closes nor opens again";
        EXPECT_TRUE(showsChest("bronze"));
        run("wait 0.5");
    }
    run("tap Button_claim; wait 0.3");
    WindowController::updateWindows();
    run("wait 1.3");
    EXPECT_FALSE(shows("salut_1")) << "the fireworks stay out while the prizes fly";
    EXPECT_TRUE(shows("effect"));
    run("until clear");
    EXPECT_EQ(coins(), before + 30) << "only the highest full phase pays, once";
    EXPECT_FALSE(events()->getActiveComboContent()) << "a rewarded event whose last phase is full has ended";
}

// With two combo events running, the checks find the second; were the popups handed the first, they would show and
// end the wrong event and open again at every entry.
TEST_F(ComboWindows, TheMapAndRewardPopupsShowTheEventTheirCheckFound) {
    launchTwo({7200, 3600});
    pour(combo("ComboB"), 1);
    enterMap();
    run("until popup combo_map_popup; wait 4");
    EXPECT_EQ(run("node map_event_counter_ship_0/counter")["text"].asString(), "1") << "ComboB's combo, sailed";
    run("tap Button_goTo; until clear");
    EXPECT_FALSE(combo("ComboB").newProgress);
    enterMap();
    EXPECT_EQ(Driver::popupIds(), std::vector<std::string>{}) << "the sailing was shown once";

    // ComboB's time runs out with its first phase full: its chest opens on the map and pays that phase.
    moveServerTime(3700);
    const int before = coins();
    enterMap();
    run("until popup combo_reward_popup; wait 3");
    EXPECT_TRUE(showsChest("wood")) << "the first phase's chest";
    run("tap Button_claim; until clear");
    EXPECT_EQ(coins(), before + 10);
    EXPECT_FALSE(events()->FindActiveEvent("ComboB")) << "a rewarded event whose time is over has ended";
    EXPECT_FALSE(combo("ComboA").isRewarded());
}

TEST_F(ComboWindows, TheTimeOverPopupEndsTheEventWhoseTimeIsOver) {
    launchTwo({7200, 3600});
    moveServerTime(3700);
    enterMap();
    run("until popup combo_complete_time_popup; wait 1; tap Button_play; until clear");
    EXPECT_FALSE(combo("ComboA").isCompleted());
    EXPECT_FALSE(events()->FindActiveEvent("ComboB"));
    EXPECT_TRUE(events()->checkCompleteEvent("ComboB"));
    enterMap();
    EXPECT_EQ(Driver::popupIds(), std::vector<std::string>{});
}

}  // namespace
