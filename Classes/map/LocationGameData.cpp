/*
 * Fills the configuration's records from JSON; animations are appended, so loading an entry twice
 * into one object would list them twice.
 */
#include "map/LocationGameData.h"

void LocationAnimGameData::load(const engine::Json& entry) {
    name = entry["name"].asString();
    path = entry["path"].asString();
    anim_name = entry["anim_name"].asString();
}

void LocationGameData::load(const engine::Json& entry) {
    name = entry["name"].asString();
    for (const engine::Json& anim : entry["anims"].elements()) anims.emplace_back().load(anim);
}
