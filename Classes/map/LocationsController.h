#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "map/Location.h"
#include "map/LocationGameData.h"

/// The locations of every map, and the answers to "where does the player stand?".
///
/// A map is named by its prefix, the main map by the empty one. Marker states are never stored: they follow from the
/// level records. Every query answers null, 0 or nothing for a map without markers.
class LocationsController final {
public:
    using Locations = std::vector<engine::RefPtr<Location>>;

    static LocationsController* getInstance();
    static void removeInstance();
    /// These two do not create the controller, and do nothing without it.
    static void LoadLocations(const std::vector<LocationGameData>& entries);
    static LevelMarker* GetMaxAvailableLevelMarker(const std::string& prefix);

    /// The prefixes that have locations, sorted.
    std::vector<std::string> getVectorMapID() const;
    /// From the bottom of the map to its top.
    const Locations& getLocationsByPrefix(const std::string& prefix) const;
    const std::vector<LevelMarker*>& getMarkers(const std::string& prefix) const;
    LevelMarker* getMarkerByLabelId(int level, const std::string& prefix) const;
    LevelMarker* getLastLevelMarker(const std::string& prefix) const;

    /// The first marker that is not passed, else the last. On the way it brings the markers' states up to date.
    LevelMarker* getLastAvailableLevelMarker(const std::string& prefix);
    void updateByPrefix(const std::string& prefix) { getLastAvailableLevelMarker(prefix); }
    /// That marker's level, without touching any state.
    int getCurAvailableLevelId(const std::string& prefix) const;
    /// The highest level that can be played: as above, but the one before a blocker.
    LevelMarker* getMaxAvailableLevelMarker(const std::string& prefix) const;

    int getCountCompleteLevelsWithoutBlockers(const std::string& prefix) const;
    int GetCountLevelsWithoutBlockers(const std::string& prefix) const;
    /// The hard levels behind the player that have not yet been won for the blocker where the player stands.
    std::vector<LevelMarker*> getHardModeMarkers(const std::string& prefix);

    /// Reads every marker's stored result again.
    void updateLevels(const std::string& prefix);
    /// Opens the main map's blockers that the player has already left behind.
    void autoCompleteLockMarker();

private:
    struct Map {
        Locations locations;
        std::vector<LevelMarker*> markers;  // of all its locations, in order
    };

    void loadLocations(const std::vector<LocationGameData>& entries);
    static void layOut(const std::string& prefix, Map& map);
    void fullClear();
    const Map& findMap(const std::string& prefix) const;

    std::map<std::string, Map> maps;
};
