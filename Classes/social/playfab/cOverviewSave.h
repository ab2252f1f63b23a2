#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/base/ResourceTypes.h"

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
    std::map<InventoryResourceType, int32_t> resources;
    bool valid = false;
};
