/*
 * Gives the popup tests short ways to read and set the player's amounts, to look at the nodes and
 * popups on the screen, to pass many levels at once and to read the logged events.
 */
#pragma once

#include "Window/WindowController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "map/LocationsController.h"
#include "tests/support/LevelTest.h"
#include "tools/drive/JavaDouble.h"

/// What the tests of the popups around a level look at.
class PopupTest : public LevelTest {
protected:
    using Slot = InventoryResourceType;
    using Ids = std::vector<std::string>;

    static int amount(Slot slot) { return PlayerInventory::getInstance()->getResAmount(slot); }
    // The inventory takes a change and not a total, so the difference is added: to get from 100 to
    // 101 it adds 1, and a lower target adds a negative number.
    static void setAmount(Slot slot, int count) { PlayerInventory::addRes(slot, count - amount(slot), false, false); }
    static Ids popups() { return Driver::popupIds(); }
    static bool shows(const std::string& path) { return Driver::requireNode(path).isVisibleInTree(); }
    std::string textOf(const std::string& path) { return run("node " + path)["text"].asString(); }

    static LevelMarker* marker(int level) { return LocationsController::getInstance()->getMarkerByLabelId(level, ""); }
    static void passLevelsBefore(int level) {
        // The given level itself is left out: 36 passes the levels 1 to 35. The markers are
        // refreshed once, after the last result is stored.
        for (int i = 1; i < level; ++i) PlayerData::getInstance()->storeLevelResult(i, "", {100, 1}, true, false);
        LocationsController::getInstance()->updateByPrefix("");
    }

    /// The pairs of each analytics event of that name, as "key,value,key,value".
    std::vector<std::string> logged(const std::string& event) {
        std::vector<std::string> found;
        for (const auto& arguments : game().getJava().callsOf("logEventWithMapParam")) {
            if (std::get<std::string>(arguments[0]) == event) found.push_back(std::get<std::string>(arguments[1]));
        }
        return found;
    }
};
