#pragma once

#include "data/PlayerData.h"
#include "map/ComicsController.h"
#include "map/GlobalMap.h"
#include "map/LocationsController.h"
#include "tests/support/GameTest.h"

/// A returning player, who is at the main menu until the test opens the map.
class MapTest : public GameTest {
protected:
    /// Without advertisements, whose no-ads offer would cover the markers at the map's entry.
    void launchToMenu() {
        options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true,"activate_ad":false})");
        GameTest::launchToMenu();
    }

    static LocationsController& locations() { return *LocationsController::getInstance(); }
    static GlobalMap& map() { return *GlobalMap::getMapInstance(); }
    static ComicsController& comics() { return *ComicsController::getInstance(); }
    static LevelMarker& marker(int level) { return *locations().getMarkerByLabelId(level, ""); }
    static std::string markerNode(int level) { return engine::format("label_%i", level); }

    /// Stores a win without telling the map, as an earlier launch would have.
    static void pass(int level) {
        PlayerData::getInstance()->storeLevelResult(level, "", {.score = 1000, .stars = 2}, false, false);
        marker(level).updateProgressData();
    }

    static void passUpTo(int last) {
        for (int level = 1; level <= last; ++level) pass(level);
    }

    void openMap() { run("wait 0.5; tap Button_play; until scene GlobalMapScene; wait 1"); }
};
