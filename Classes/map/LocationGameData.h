#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

/// A piece of a location's scenery that moves.
struct LocationAnimGameData {
    void load(const engine::Json& entry);

    std::string name;       ///< a child of the location's layout
    std::string path;       ///< the layout whose timeline runs on that child
    std::string anim_name;  ///< the clip to loop; empty for the whole timeline
};

/// A location's entry in the configuration: the name of its file and what moves in it.
class LocationGameData {
public:
    explicit LocationGameData(int id) : id(id) {}

    void load(const engine::Json& entry);

    int id;
    std::string name;
    std::vector<LocationAnimGameData> anims;
};
