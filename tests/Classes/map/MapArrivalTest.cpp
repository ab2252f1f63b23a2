#include "engine/ui/DrawnBox.h"
#include "map/ArrivalLayout.h"
#include "map/LevelMarker.h"
#include "map/LevelMarkerView.h"
#include "quests/DailyQuestController.h"
#include "quests/DailyQuestMarker.h"
#include "tests/Classes/map/MapTest.h"

using namespace engine;

namespace {

// Events that put a fair and the combo voyage into the drawer, besides the starter pack and the daily quest.
constexpr auto kEvents = R"({"cycle_events": [{"name": "EventFair1", "v": {"n": 1, "d": 0},
    "c_fair": {"m": "fair1", "t": 864000, "r": [{"t": "coins", "c": 150}]}}],
  "events": [{"name": "ComboVoyage", "v": {"n": 1, "d": 0}, "c_combo": {"t": 864000,
    "p": [{"name": "wood", "c": 2, "r": [{"t": "coins", "c": 10}]}, {"name": "gold", "c": 80,
          "r": [{"t": "coins", "c": 80}]}]}}]})";

struct Screen {
    Size size;
    bool events;
};

std::string nameOf(const testing::TestParamInfo<Screen>& info) {
    return format("%dx%d%s", static_cast<int>(info.param.size.width), static_cast<int>(info.param.size.height),
                  info.param.events ? "_events" : "");
}

// Boxes that overlap by less than this only touch: the pictures' boxes are this near to what they show.
constexpr float kTouch = 1;

bool meet(const Rect& a, const Rect& b) {
    return a.minX() + kTouch < b.maxX() && b.minX() + kTouch < a.maxX() && a.minY() + kTouch < b.maxY() &&
           b.minY() + kTouch < a.maxY();
}

bool inside(const Rect& box, const Rect& around) {
    return box.minX() >= around.minX() && box.maxX() <= around.maxX() && box.minY() >= around.minY() &&
           box.maxY() <= around.maxY();
}

std::string text(const Rect& box) {
    return format("[%.0f %.0f %.0f %.0f]", box.minX(), box.minY(), box.maxX(), box.maxY());
}

void collectButtons(const Node& node, std::vector<std::pair<std::string, Rect>>& found, const Node* skipped = nullptr) {
    if (!node.isVisible() || &node == skipped) return;
    if (node.getName().starts_with("Button_")) return found.emplace_back(node.getName(), drawnBox(node)), void();
    for (const auto& child : node.getChildren()) collectButtons(*child, found, skipped);
}

/// The timers of the drawer's panels that show.
std::vector<std::pair<std::string, Rect>> panelTimers() {
    std::vector<std::pair<std::string, Rect>> found;
    if (const Node* panels = GlobalMap::getMapInstance()->findNode("right_panel/hud")) {
        for (const auto& panel : panels->getChildren()) {
            const Node* timer = panel->isVisible() ? panel->findNode("lbl_timer") : nullptr;
            if (timer && timer->isVisibleInTree()) found.emplace_back(panel->getName() + " timer", drawnBox(*timer));
        }
    }
    return found;
}

/// The player wins every level in turn and comes back to the map, at every screen size, with the drawer full of
/// events and without: each arrival shows the next marker's number, and the stars and number of the level just won,
/// whole on the screen and clear of the pin, of the planks of the markers drawn over them, of the daily quests' icons,
/// of the buttons and the drawer's panels over the map, and of the top bar.
class MapArrival : public MapTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        options.size = GetParam().size;
        if (GetParam().events) {
            home.write("events.json", kEvents);
            options.events = home.path() / "events.json";
        }
        // A player who has seen the map's lessons on the way.
        options.store.emplace_back("tutorial", R"({"tutors":[{"name":"achieve_btn_tutor","showed":true},
            {"name":"quests_popup_tutor","showed":true},{"name":"quests_complete_popup_tutor","showed":true},
            {"name":"collections_btn_tutor","showed":true},{"name":"collections_popup_progress_tutor","showed":true},
            {"name":"start_fair_tutor","showed":true},{"name":"combo_event_tutor","showed":true},
            {"name":"pearls_place_tutor","showed":true}],"old_tutors":[]})");
        // Without advertisements, whose offers would cover the map; with the quests and the log book, whose buttons
        // show as soon as the player is past their levels.
        options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false,
            "quests_activated":true,"collections_activated":true})");
        GameTest::launchToMenu();
    }

    void arriveAfter(int won) {
        if (won == 0) return openMap();
        pass(won);
        // As a won level's result and the way back from it do.
        DailyQuestController* daily = DailyQuestController::getInstance();
        if (won == daily->getAvailableAfter() && !daily->isInfoDue()) {
            daily->activateInfo();
        } else {
            daily->completeLevel(won);
        }
        map().onEnterProcessTask(ENTER_TASKS_ALL);
        // Past the chapters and popups that the entry sequence opens, until the pin stands.
        for (int tries = 0; tries < 12; ++tries) {
            run("wait 1.5");
            const Node* pin = map().findNode("player_marker");
            if (comics().isPlaying()) {
                comics().skipChapter();
                continue;
            }
            if (run("state")["popups"].size() == 0 && pin &&
                pin->getPosition().distance(GlobalMap::pinPlace(marker(won + 1))) < 0.1f)
                return;
            run("dismiss");
        }
        ADD_FAILURE() << "the pin did not come to level " << won + 1;
    }

    /// What hides part of a marker drawn at that index among the map's markers.
    std::vector<std::pair<std::string, Rect>> covers(const Node& markerView, bool onScreen) const {
        std::vector<std::pair<std::string, Rect>> found;
        const Node& map = *markerView.getParent();
        const Affine toWorld = map.getNodeToWorldTransform();
        const auto& drawn = map.getChildren();
        const auto self = std::ranges::find(drawn, &markerView, [](const auto& child) { return child.get(); });
        for (auto it = std::next(self); it != drawn.end(); ++it) {
            const Node& other = **it;
            if (!other.isVisible()) continue;
            if (other.getName().starts_with("marker_")) {
                Rect plank = LevelMarkerView::plankBox();
                plank.origin += other.getPosition();
                found.emplace_back(other.getName() + " plank", toWorld.apply(plank));
            } else if (other.getName() == "player_marker") {
                found.emplace_back("pin", toWorld.apply(arrival::pinBox(other.getPosition(), other.getRotation())));
            } else if (dynamic_cast<const DailyQuestMarker*>(&other)) {
                found.emplace_back(format("daily quest %d", other.getTag()),
                                   toWorld.apply(DailyQuestMarker::shownBox(other.getPosition())));
            }
        }
        if (!onScreen) return found;
        if (const Node* hud = GlobalMap::getMapInstance()->findNode("local_hud")) collectButtons(*hud, found);
        // Besides their buttons, the drawer's panels show their timers.
        std::ranges::copy(panelTimers(), std::back_inserter(found));
        if (const Node* top = GlobalMap::getMapInstance()->findNode("top"); top && top->isVisible())
            found.emplace_back("top bar", drawnBox(*top));
        return found;
    }

    /// What of the marker must show: its number, and its stars.
    static std::vector<std::pair<std::string, Rect>> readable(const Node& markerView) {
        std::vector<std::pair<std::string, Rect>> parts{{"number", drawnBox(*markerView.getChildByName("number"))}};
        for (int star = 1; star <= LevelMarkerView::MAX_STARS; ++star) {
            const Node* node = markerView.getChildByName(format("star_%d", star));
            if (node && node->isVisible()) parts.emplace_back(node->getName(), drawnBox(*node));
        }
        return parts;
    }

    /// The problems of an arrival at that level, one a line.
    std::string problems(int level, bool onScreen) const {
        const Node* view = map().findNode(format("marker_%d", level));
        if (!view) return onScreen ? format("marker %d has no view\n", level) : "";
        std::string found;
        const Rect screen{{}, director().getVisibleSize()};
        for (const auto& [part, box] : readable(*view)) {
            if (onScreen && !inside(box, screen))
                found += format("%d %s %s off the screen\n", level, part.c_str(), text(box).c_str());
            for (const auto& [name, cover] : covers(*view, onScreen)) {
                if (meet(box, cover))
                    found += format("%d %s %s under %s %s\n", level, part.c_str(), text(box).c_str(), name.c_str(),
                                    text(cover).c_str());
            }
        }
        return found;
    }

    /// The markers whose numbers show on the screen but partly under one of the buttons at the bottom, at the map's
    /// ends too: what shows would read as another number.
    static std::string cutNumbers(int arrival) {
        std::vector<std::pair<std::string, Rect>> buttons;
        if (const Node* hud = GlobalMap::getMapInstance()->findNode("local_hud")) collectButtons(*hud, buttons);
        std::string found;
        for (const LevelMarker* marker : locations().getMarkers("")) {
            const Node* view = map().findNode(format("marker_%d", marker->getLevel()));
            if (!view || !view->isVisible()) continue;
            const Rect number = drawnBox(*view->getChildByName("number"));
            if (!inside(number, {{}, director().getVisibleSize()})) continue;
            for (const auto& [name, button] : buttons) {
                if (meet(number, button) && !inside(number, button))
                    found += format("%d: %d number %s cut by %s %s\n", arrival, marker->getLevel(),
                                    text(number).c_str(), name.c_str(), text(button).c_str());
            }
        }
        return found;
    }

    /// The timers of the drawer's panels that stand over the buttons at the bottom.
    static std::string timersOverButtons(int arrival) {
        const Node* hud = map().findNode("local_hud");
        std::vector<std::pair<std::string, Rect>> buttons;
        if (hud) collectButtons(*hud, buttons, hud->findNode("right_panel"));
        std::string found;
        for (const auto& [timer, box] : panelTimers()) {
            for (const auto& [name, button] : buttons) {
                if (meet(box, button))
                    found += format("%d: %s %s over %s %s\n", arrival, timer.c_str(), text(box).c_str(), name.c_str(),
                                    text(button).c_str());
            }
        }
        return found;
    }
};

TEST_P(MapArrival, EveryArrivalShowsTheNextMarkerAndTheLastWinWhole) {
    const int last = static_cast<int>(locations().getMarkers("").size());
    std::string found;
    for (int won = 0; won < last; ++won) {
        arriveAfter(won);
        found += problems(won + 1, true);
        found += cutNumbers(won + 1);
        found += timersOverButtons(won + 1);
        if (won > 0) found += problems(won, false);
    }
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapArrival,
                         testing::Values(Screen{{768, 1024}, false}, Screen{{768, 1024}, true},
                                         Screen{{480, 852}, false}, Screen{{480, 852}, true},
                                         Screen{{1080, 2400}, false}, Screen{{1080, 2400}, true}),
                         nameOf);

}  // namespace
