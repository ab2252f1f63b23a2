/*
 * Checks when an event's conditions let it start, and how definitions and history are stored and
 * replaced. Single conditions go through holds(), which parses a throwaway definition and asks it
 * at once, so the answer depends on the current server time, inventory and history. Conditions
 * that name other events need those to be known to the EventsController first. Tests therefore
 * start the game, set the time and load the events before they ask.
 */
#include "game/events/EventConditions.h"

#include "game/PlayerInventory.h"
#include "game/events/EventData.h"
#include "game/events/EventsController.h"
#include "social/playfab/cServerSettings.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class EventConditions : public GameTest {
protected:
    // The stored result makes level 1 a passed level. It is set in the constructor, before a test
    // body calls game().
    EventConditions() { options.store.emplace_back("level1", R"({"score":1000,"star":1})"); }

    /// A definition of that "con" alone, checked now.
    static bool holds(const std::string& con, const std::string& name = "probe") {
        EventData definition;
        // The condition is pasted in as JSON text, so the caller passes a whole object.
        definition.update(Json::parse(R"({"name":")" + name + R"(","con":)" + con + "}").value());
        return definition.IsConditionsSatisfiedToStart();
    }
};

TEST_F(EventConditions, EachKindKeepsAnEventBackUntilItHolds) {
    game();
    // Before the backend has told its time, no time condition holds.
    EXPECT_FALSE(holds(R"({"t":{}})"));
    cServerSettings::GetInstance()->RecalcServerTime(1000);
    const int level = 2;  // the first level not yet passed on the main map
    // With the time at 1000, "s" is the earliest and "e" the latest moment allowed. The level
    // limits include their own value: 2 passes as start and as end. Exactly 100 coins are enough
    // where 101 are not. An empty condition holds. Where two kinds stand together, as time and
    // version do in the last case, both must hold.
    const struct {
        std::string con;
        bool holds;
    } cases[] = {
        {R"({"t":{"s":900}})", true},
        {R"({"t":{"s":1100}})", false},
        {R"({"t":{"e":1100}})", true},
        {R"({"t":{"e":900}})", false},
        {R"({"t":{"s":900,"e":1100}})", true},
        {R"({"t":{"s":1100,"e":1200}})", false},
        {R"({"t":{}})", true},
        {format(R"({"l":{"s":%d}})", level), true},
        {format(R"({"l":{"s":%d}})", level + 1), false},
        {format(R"({"l":{"e":%d}})", level), true},
        {format(R"({"l":{"e":%d}})", level - 1), false},
        {R"({"l":{}})", true},
        {R"({"inv":{"res":[{"t":"coins","c":100}]}})", true},
        {R"({"inv":{"res":[{"t":"coins","c":101}]}})", false},
        {R"({"inv":{"res":[{"t":"ticket_fair3","c":1,"m":"fair3"}]}})", false},
        {R"({"v_g":{"i":"2.5"}})", true},
        {R"({"v_g":{"i":"2.5.14"}})", true},
        {R"({"v_g":{"i":"2.6"}})", false},
        {R"({"v_g":{"i":"3"}})", false},
        {R"({"v_g":{"i":2.5}})", true},
        {R"({"v_g":{"i":2.6}})", false},
        {R"({"v_g":{"i":3}})", false},
        {R"({"v_g":{"i":2.10}})", false},
        {R"({"v_g":{"i":2.05}})", true},
        {R"({"cm_e":{"arr":["EventFair1"]}})", false},
        {R"({"cm_e":{"arr":[]}})", true},
        {R"({"st_e":{"arr":["nobody"]}})", false},
        {R"({"t":{"s":900},"v_g":{"i":"3"}})", false},
    };
    // A version given as a number is compared part by part: 2.10 is refused because 10 is above
    // the 5 of 2.5, although as a decimal it would be smaller.
    for (const auto& c : cases) EXPECT_EQ(holds(c.con), c.holds) << c.con;

    // The same ticket condition was refused in the table above; one ticket is what it lacked.
    PlayerInventory::addRes(InventoryResourceType::FairTicket, 1, false, false);
    EXPECT_TRUE(holds(R"({"inv":{"res":[{"t":"ticket_fair3","c":1,"m":"fair3"}]}})"));
}

TEST_F(EventConditions, HistoryAndOtherEventsCount) {
    game();
    cServerSettings::GetInstance()->RecalcServerTime(1000);
    EventsController* events = EventsController::getInstance();
    // At time 1000 the event with the start 900 may begin and the one with 1100 may not, so a list
    // naming both fails: each event named has to qualify.
    events->update(Json::parse(R"([{"name":"open","con":{"t":{"s":900}}},
                                   {"name":"closed","con":{"t":{"s":1100}}}])")
                       .value());
    EXPECT_TRUE(holds(R"({"st_e":{"arr":["open"]}})"));
    EXPECT_FALSE(holds(R"({"st_e":{"arr":["open","closed"]}})"));

    // A history entry with state 2 counts as completed, and removing it takes the condition back.
    events->deserialize(R"({"evs_hist":[{"n":"open","st":2,"passCount":1}],"evs_progress":[]})");
    EXPECT_TRUE(holds(R"({"cm_e":{"arr":["open"]}})"));
    events->removeHistoryEvent("open");
    EXPECT_FALSE(holds(R"({"cm_e":{"arr":["open"]}})"));

    // A damaged record's state that is none of the three is no history at all.
    events->deserialize(R"({"evs_hist":[{"n":"open","st":-1,"passCount":1}],"evs_progress":[]})");
    EXPECT_FALSE(holds(R"({"cm_e":{"arr":["open"]}})"));
    EXPECT_FALSE(events->FindEventHistory("open"));
}

TEST_F(EventConditions, ConditionsThatNameEachOtherInARingNeverHold) {
    game();
    EventsController* events = EventsController::getInstance();
    events->update(Json::parse(R"([{"name":"a","con":{"st_e":{"arr":["b"]}}},
                                   {"name":"b","con":{"st_e":{"arr":["a"]}}},
                                   {"name":"self","con":{"st_e":{"arr":["self"]}}}])")
                       .value());
    // Checking a asks for b, which asks for a again. The check has to notice that and answer no,
    // or it would never return; an event that names itself is the shortest such ring.
    EXPECT_FALSE(events->checkStartEvent("a"));
    EXPECT_FALSE(events->checkStartEvent("self"));
}

TEST_F(EventConditions, DefinitionsRoundTripThroughTheCache) {
    game();
    const char* text = R"({"name":"f","c_fair":{"m":"fair1","t":60,"r":[{"t":"coins","c":5}]},"v":{"n":2,"d":0},)"
                       R"("c_rst":{"t":30,"evts":["x"]},"pr_s":{"spt":[{"t":"ticket_fair3","c":1,"m":"fair3"}]},)"
                       R"("con":{"t":{"s":5},"l":{"s":3},"inv":{"res":[{"t":"ticket_fair3","c":1,"m":"fair3"}]}}})";
    EventData definition;
    definition.update(Json::parse(text).value());
    // What is read must be written back without loss, or a definition would change by being
    // cached.
    EXPECT_EQ(definition.getJson(), Json::parse(text).value());
    // The start in the time condition is also copied to the definition's own field.
    EXPECT_EQ(definition.startTime, 5);

    // A reset that names no events is still a reset once read back.
    EventData reset;
    reset.update(Json::parse(R"({"name":"r","c_rst":{"t":30,"evts":[]}})").value());
    EXPECT_EQ(reset.getJson(), Json::parse(R"({"name":"r","c_rst":{"t":30,"evts":[]}})").value());

    // Only a newer version replaces a known definition, and a known name is not appended again.
    EventsController* events = EventsController::getInstance();
    events->update(Json::parse(std::string("[") + text + "]").value());
    // Version 1 is older than the known 2, so the definition and its fair stay as they are.
    events->update(Json::parse(R"([{"name":"f","v":{"n":1,"d":0}}])").value());
    EXPECT_EQ(events->getJson().size(), 1u);
    EXPECT_TRUE(events->findEventData("f")->hasFair());
    // Version 3 replaces the definition as a whole. Its text names no fair, so the old one is gone
    // rather than merged in.
    events->update(Json::parse(R"([{"name":"f","v":{"n":3,"d":0}}])").value());
    EXPECT_FALSE(events->findEventData("f")->hasFair());
}

}  // namespace
