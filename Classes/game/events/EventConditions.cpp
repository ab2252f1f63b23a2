/*
 * Turns the "con" entries of an event definition into condition objects, asks them whether the
 * event may start, and writes them back as JSON. A key picks the class, load fills the fresh
 * object, and check then reads live state from the server clock, the map, the inventory or the
 * events controller. A bound or list of the wrong type is passed over on loading, and the default
 * that stays sets no limit. Checks can nest: a condition on other events asks the controller,
 * which may check those events' own conditions in turn.
 */
#include "game/events/EventConditions.h"

#include "app/GameController.h"
#include "data/PlayerData.h"
#include "game/PlayerInventory.h"
#include "game/base/Item.h"
#include "game/events/EventsController.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int64_t kOpen = -1;

/// The rule that time and level ranges share: -1 is an open end, and anything below it means "any".
template <class T, class Reached>
bool inRange(T first, T last, Reached reached) {
    if (first < kOpen) return true;
    // Both ends are inclusive: with -1 and 10, level 10 holds and 11 does not. The value is asked
    // for only through `reached`, so a span of -1 and -1 holds even where there is no value to
    // give.
    if (first == kOpen) return last < 0 || reached([&](T value) { return value <= last; });
    if (last < kOpen) return true;
    if (last == kOpen) return reached([&](T value) { return first <= value; });
    // A span whose start lies above its end, such as 8 to 5, never holds.
    return reached([&](T value) { return first <= value && value <= last; });
}

// Zero is a real bound and is written. An open end of -1 is left out, and reading it into a fresh
// condition gives -1 again.
void writeIfSet(Json& json, const char* key, int64_t value) {
    if (value >= 0) json.set(key, value);
}

}  // namespace

const char* BaseCondition::keyOf(CONTENT_CONDITION_TYPE kind) {
    // Indexed by the enum's value, so the order must follow CONTENT_CONDITION_TYPE. A new kind
    // needs its key here and in create: EventData::readConditions walks both and uses the result
    // of create without a null test.
    static constexpr const char* kKeys[] = {"t", "l", "cm_e", "st_e", "inv", "v_g"};
    return kKeys[kind];
}

std::unique_ptr<BaseCondition> BaseCondition::create(const std::string& key) {
    if (key == "t") return std::make_unique<ServerTimeCondition>();
    if (key == "l") return std::make_unique<LevelCondition>();
    if (key == "cm_e") return std::make_unique<CompleteEventsCondition>();
    if (key == "st_e") return std::make_unique<StartEventsCondition>();
    if (key == "inv") return std::make_unique<InventoryCondition>();
    if (key == "v_g") return std::make_unique<VersionGameCondition>();
    return nullptr;
}

void ServerTimeCondition::load(const Json& json) {
    if (json["s"].isInt64()) start = json["s"].asInt64();
    if (json["e"].isInt64()) end = json["e"].asInt64();
}

bool ServerTimeCondition::check() const {
    const cServerSettings* server = cServerSettings::GetInstance();
    // Tested before the range, so that even a span open on both sides fails while the time is
    // unknown.
    if (!server->IsServerTimeInited()) return false;
    const int64_t now = server->GetServerTime();
    return inRange(start, end, [now](auto holds) { return holds(now); });
}

Json ServerTimeCondition::getJson() const {
    Json json = Json::object();
    writeIfSet(json, "s", start);
    writeIfSet(json, "e", end);
    return json;
}

void LevelCondition::load(const Json& json) {
    if (json["s"].isInt()) first = json["s"].asInt();
    if (json["e"].isInt()) last = json["e"].asInt();
}

bool LevelCondition::check() const {
    const LevelMarker* marker =
        LocationsController::GetMaxAvailableLevelMarker(GameController::getInstance()->mapPrefix);
    // Without a marker a bounded span fails, but one without bounds still holds, because inRange
    // then never calls this lambda.
    return inRange(first, last, [marker](auto holds) { return marker && holds(marker->getLevel()); });
}

Json LevelCondition::getJson() const {
    Json json = Json::object();
    writeIfSet(json, "s", first);
    writeIfSet(json, "e", last);
    return json;
}

void EventsListCondition::load(const Json& json) {
    // Without a list `names` stays empty, and all_of over nothing is true, so such a condition
    // always holds.
    if (!json["arr"].isArray()) return;
    for (const Json& name : json["arr"].elements()) {
        if (name.isString()) names.push_back(name.asString());
    }
}

Json EventsListCondition::getJson() const {
    Json json = Json::object();
    if (names.empty()) return json;
    Json list = Json::array();
    for (const std::string& name : names) list.push(name);
    json.set("arr", std::move(list));
    return json;
}

bool CompleteEventsCondition::check() const {
    return std::ranges::all_of(
        names, [](const std::string& name) { return EventsController::getInstance()->checkCompleteEvent(name); });
}

bool StartEventsCondition::check() const {
    // Leads back into conditions: the controller checks those of each named event, and its set of
    // names under check ends a ring.
    return std::ranges::all_of(
        names, [](const std::string& name) { return EventsController::getInstance()->checkStartEvent(name); });
}

// The constructor and destructor are defined here because the header only forward-declares Item,
// and destroying the owned items needs the full type.
InventoryCondition::InventoryCondition() : BaseCondition(CONDITION_INVENTORY) {}
InventoryCondition::~InventoryCondition() = default;

void InventoryCondition::load(const Json& json) {
    if (!json["res"].isArray()) return;
    for (const Json& entry : json["res"].elements()) items.push_back(loadEventItem(entry));
}

bool InventoryCondition::check() const {
    const PlayerInventory* inventory = PlayerInventory::getInstance();
    // Each entry is compared with the whole stock on its own, and nothing is taken from it.
    // Entries of 5 and 3 of one resource both hold with 5 in the inventory.
    return std::ranges::all_of(items, [inventory](const auto& item) {
        return inventory->getResAmount(item->getResourceType()) >= item->getCount();
    });
}

Json InventoryCondition::getJson() const {
    Json json = Json::object();
    if (items.empty()) return json;
    Json list = Json::array();
    for (const auto& item : items) list.push(item->getJson());
    json.set("res", std::move(list));
    return json;
}

void VersionGameCondition::load(const Json& json) {
    // Versions such as 2.10 or 3 are also written unquoted; read as no version they would let any game start the event,
    // and read as a real 2.10 would be 2.1.
    const Json& listed = json["i"];
    version = listed.isNumber() ? listed.numberText() : listed.asString(version);
}

bool VersionGameCondition::check() const { return PlayerData::CheckVersionGame(version); }

Json VersionGameCondition::getJson() const {
    Json json = Json::object();
    // Written as text, so a version that came as the number 2.10 is stored quoted and keeps its
    // last zero on the next read.
    if (!version.empty()) json.set("i", version);
    return json;
}

std::unique_ptr<Item> loadEventItem(const Json& json) {
    std::unique_ptr<Item> item;
    // The type is chosen before loading, since the object cannot change its class afterwards.
    // "ticket_" counts anywhere in "t", not only at its start.
    if (json["t"].asString().find("ticket_") != std::string::npos) {
        item = std::make_unique<MapItem>();
    } else {
        item = std::make_unique<Item>();
    }
    item->load(json);
    return item;
}
