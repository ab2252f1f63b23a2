/*
 * Reads a save's summary from JSON and can clear it for another one.
 */
#include "social/playfab/cOverviewSave.h"

using namespace engine;

namespace {

// `None` serves as the upper bound and is itself no slot.
bool isInventorySlot(int id) { return id >= 0 && id < static_cast<int>(InventoryResourceType::None); }

}  // namespace

void cOverviewSave::ParseData(const std::string& text) {
    const std::optional<Json> parsed = Json::parse(text);
    // Unreadable text leaves each member as it was, `valid` included.
    if (!parsed) return;
    const Json& overview = *parsed;

    uuid = overview["uuid"].asString(uuid);
    fbid = overview["fbid"].asString(fbid);
    levels = overview["levels"].asInt(levels);
    time = overview["time"].asInt64(time);
    for (const Json& resource : overview["resources"].elements()) {
        // A resource without an id gets -1, which the slot test turns away.
        const int id = resource["id"].asInt(-1);
        if (isInventorySlot(id) && resource["amount"].isInt()) {
            resources.emplace(static_cast<InventoryResourceType>(id), resource["amount"].asInt());
        }
    }
    valid = true;
}

// Members not named here return to their defaults; only `fbid` survives.
void cOverviewSave::Reset() { *this = {.fbid = fbid}; }
