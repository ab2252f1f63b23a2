/*
 * Loads all locations, groups them by prefix into maps, stacks each map from the bottom up and
 * answers questions about progress. Nearly every answer comes from walking a map's flat marker
 * list, whose order is the order of play, to the first marker that is not passed.
 * getLastAvailableLevelMarker also writes states and can start a blocker's wait, while the const
 * queries only read. After results have changed, updateLevels should come first and updateByPrefix
 * second.
 */
#include "map/LocationsController.h"

#include "data/PlayerData.h"

using namespace engine;

namespace {

// An event map has a decoration below its first location.
constexpr float kEventMapBottom = 282;

std::unique_ptr<LocationsController>& instance() { return immortal<std::unique_ptr<LocationsController>>(); }

auto firstNotPassed(const std::vector<LevelMarker*>& markers) {
    return std::ranges::find_if_not(markers, &LevelMarker::isPassed);
}

}  // namespace

LocationsController* LocationsController::getInstance() {
    if (!instance()) instance() = std::make_unique<LocationsController>();
    return instance().get();
}

void LocationsController::removeInstance() {
    // Views may still hang on the scene, so they are taken down while their locations exist.
    if (instance()) instance()->fullClear();
    instance().reset();
}

void LocationsController::fullClear() {
    for (const auto& [prefix, map] : maps) {
        for (Location* location : map.locations) location->clearViewer();
    }
    maps.clear();
}

void LocationsController::LoadLocations(const std::vector<LocationGameData>& entries) {
    if (instance()) instance()->loadLocations(entries);
}

void LocationsController::loadLocations(const std::vector<LocationGameData>& entries) {
    // Loads once. If no location could be read the maps are still empty, and another call tries
    // again.
    if (!maps.empty()) return;
    for (const LocationGameData& entry : entries) {
        const std::string path = format("locations/%s.json", entry.name.c_str());
        auto* location = make<Location>();
        if (location->init(path)) {
            maps[location->getPrefix()].locations.emplace_back(location);
        } else {
            // A location that fails is reported and left out, and the others still load.
            reportMissing("location", path);
        }
    }
    for (auto& [prefix, map] : maps) layOut(prefix, map);
}

void LocationsController::layOut(const std::string& prefix, Map& map) {
    // Play order follows the ids, whatever the order of the configuration; locations with equal
    // ids keep the order in which they were listed.
    std::ranges::stable_sort(map.locations, {}, &Location::getId);
    float y = prefix.empty() ? 0 : kEventMapBottom;
    for (Location* location : map.locations) {
        // With heights of 1000, an event map's first two locations start at 282 and 1282, the main
        // map's at 0 and 1000.
        location->setPosition({0, y});
        y = location->getBounds().maxY();
        // Plain pointers, valid as long as the map's locations, which own the markers.
        map.markers.insert(map.markers.end(), location->getMarkers().begin(), location->getMarkers().end());
    }
}

const LocationsController::Map& LocationsController::findMap(const std::string& prefix) const {
    const auto found = maps.find(prefix);
    // An unknown prefix gets a shared empty map. Unlike operator[], find adds no entry, so asking
    // never makes a map appear in getVectorMapID.
    return found == maps.end() ? immortal<Map>() : found->second;
}

std::vector<std::string> LocationsController::getVectorMapID() const {
    std::vector<std::string> prefixes;
    for (const auto& [prefix, map] : maps) prefixes.push_back(prefix);
    return prefixes;
}

const LocationsController::Locations& LocationsController::getLocationsByPrefix(const std::string& prefix) const {
    return findMap(prefix).locations;
}

const std::vector<LevelMarker*>& LocationsController::getMarkers(const std::string& prefix) const {
    return findMap(prefix).markers;
}

LevelMarker* LocationsController::getMarkerByLabelId(int level, const std::string& prefix) const {
    const auto& markers = getMarkers(prefix);
    const auto found = std::ranges::find(markers, level, &LevelMarker::getLevel);
    return found == markers.end() ? nullptr : *found;
}

LevelMarker* LocationsController::getLastLevelMarker(const std::string& prefix) const {
    const auto& markers = getMarkers(prefix);
    return markers.empty() ? nullptr : markers.back();
}

LevelMarker* LocationsController::getLastAvailableLevelMarker(const std::string& prefix) {
    // If levels 1 and 2 are passed and 3 is not, the first two become PASSED, 3 becomes AVAILABLE
    // and is returned, and the markers after it are left as they are.
    for (LevelMarker* marker : getMarkers(prefix)) {
        if (!marker->isPassed()) {
            marker->setActive();
            return marker;
        }
        marker->setLevelState(LEVEL_STATE::PASSED);
    }
    return getLastLevelMarker(prefix);
}

int LocationsController::getCurAvailableLevelId(const std::string& prefix) const {
    const auto& markers = getMarkers(prefix);
    if (markers.empty()) return 0;
    const auto next = firstNotPassed(markers);
    return (next == markers.end() ? markers.back() : *next)->getLevel();
}

LevelMarker* LocationsController::getMaxAvailableLevelMarker(const std::string& prefix) const {
    const auto& markers = getMarkers(prefix);
    const auto next = firstNotPassed(markers);
    // With levels 1 and 2 passed, an ordinary level 3 is the answer, but a blocker at 3 gives
    // level 2. When all are passed, the step back from the end gives the last marker.
    if (next != markers.end() && !(*next)->isBlocker()) return *next;
    // Also covers an empty map, where begin and end are the same.
    return next == markers.begin() ? nullptr : *std::prev(next);
}

LevelMarker* LocationsController::GetMaxAvailableLevelMarker(const std::string& prefix) {
    return instance() ? instance()->getMaxAvailableLevelMarker(prefix) : nullptr;
}

int LocationsController::getCountCompleteLevelsWithoutBlockers(const std::string& prefix) const {
    const auto counts = [](const LevelMarker* marker) { return marker->isPassed() && !marker->isBlocker(); };
    return static_cast<int>(std::ranges::count_if(getMarkers(prefix), counts));
}

int LocationsController::GetCountLevelsWithoutBlockers(const std::string& prefix) const {
    return static_cast<int>(std::ranges::count(getMarkers(prefix), false, &LevelMarker::isBlocker));
}

std::vector<LevelMarker*> LocationsController::getHardModeMarkers(const std::string& prefix) {
    std::vector<LevelMarker*> open;
    // Not a plain query: this call updates states and starts the wait if the player stands at a
    // blocker.
    const LevelMarker* highest = getLastAvailableLevelMarker(prefix);
    if (!highest) return open;
    // Wins of hard levels are looked up in the record of the level where the player stands, under
    // each hard level's number as text.
    const LevelSave* record = PlayerData::getInstance()->getLevel(highest->getLevel(), prefix);
    for (LevelMarker* marker : getMarkers(prefix)) {
        if (marker == highest) break;
        if (marker->isHard() && !record->checkHardLevel(std::to_string(marker->getLevel()))) open.push_back(marker);
    }
    return open;
}

void LocationsController::updateLevels(const std::string& prefix) {
    for (LevelMarker* marker : getMarkers(prefix)) marker->updateProgressData();
    // Has to follow the loop, since it judges by the results just read. It works on the main map
    // whichever prefix was given.
    autoCompleteLockMarker();
}

void LocationsController::autoCompleteLockMarker() {
    for (const Location* location : getLocationsByPrefix("")) {
        const Location::Markers& markers = location->getMarkers();
        // Adding to i rather than subtracting from the size keeps an empty list from wrapping
        // round to a huge unsigned bound.
        for (size_t i = 0; i + 1 < markers.size(); ++i) {
            LevelMarker* marker = markers[i];
            // If 10 is a blocker without a result and 11 is passed, 10 is stored as passed too.
            if (marker->isBlocker() && !marker->isPassed() && markers[i + 1]->isPassed()) marker->storePassed(false);
        }
    }
}
