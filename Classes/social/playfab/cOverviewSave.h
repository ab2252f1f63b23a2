#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The summary that identifies a save: which device made it, for whom, when, and how far the player had come.
class cOverviewSave {
public:
    /// Takes the members that the text has; the others keep their values.
    void ParseData(const std::string& text);
    void Reset();

    int64_t time = 0;
    int levels = 0;
    std::string uuid;
    std::string fbid;
    std::map<int, int32_t> resources;  ///< amounts by `InventoryResourceType`
    bool valid = false;
};
