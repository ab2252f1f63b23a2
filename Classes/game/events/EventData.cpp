/*
 * Holds one event definition: reads it from the server's JSON, writes it back and answers whether
 * its conditions allow a start. An update replaces the definition within the same object, so
 * pointers to the EventData stay good, while those to its conditions, combo, reset or pre-start
 * parts do not.
 */
#include "game/events/EventData.h"

using namespace engine;

EventData::EventData() = default;
EventData::~EventData() = default;

// `cycle` is left alone, as it does not come from the JSON: the controller sets it after each
// update.
void EventData::clear() {
    name.clear();
    conditions.clear();
    version.reset();
    fairSettings.clear();
    combo.reset();
    reset.reset();
    preStart.reset();
    startTime = endTime = 0;
}

void EventData::update(const Json& json) {
    clear();
    name = json["name"].asString();
    if (json["con"].isObject()) readConditions(json["con"]);
    version = Version::of(json);
    // Kept as text and not read here. Even an empty object gives the text "{}", so hasFair() is
    // true for it.
    if (json["c_fair"].isObject()) fairSettings = json["c_fair"].dump();
    if (json["c_combo"].isObject() && ComboEventContent::checkJSON(json["c_combo"])) {
        combo = std::make_unique<ComboEventContent>();
        combo->update(json["c_combo"]);
    }
    if (json["c_rst"].isObject() && ResetEventContent::checkJSON(json["c_rst"])) {
        reset = std::make_unique<ResetEventContent>();
        reset->update(json["c_rst"]);
    }
    if (json["pr_s"].isObject()) {
        preStart = std::make_unique<PreStartParam>();
        preStart->load(json["pr_s"]);
    }
}

void EventData::readConditions(const Json& json) {
    // Walking the kinds, not the JSON, fixes the order of `conditions`, allows one of each kind
    // and ignores unknown keys.
    for (int kind = CONDITION_SERVER_TIME; kind <= CONDITION_VERSION_GAME; ++kind) {
        const char* key = BaseCondition::keyOf(static_cast<CONTENT_CONDITION_TYPE>(kind));
        if (!json[key].isObject()) continue;
        std::unique_ptr<BaseCondition> condition = BaseCondition::create(key);
        condition->load(json[key]);
        if (const auto* time = dynamic_cast<const ServerTimeCondition*>(condition.get())) {
            // An open end becomes 0: a start of 100 with no end gives 100 and 0.
            startTime = std::max<int64_t>(time->start, 0);
            endTime = std::max<int64_t>(time->end, 0);
        }
        conditions.push_back(std::move(condition));
    }
}

Json EventData::getJson() const {
    Json json = Json::object();
    if (!name.empty()) json.set("name", name);
    if (!fairSettings.empty()) json.set("c_fair", Json::parse(fairSettings).value_or(Json::object()));
    if (version) json.set("v", version->getJson());
    if (combo) json.set("c_combo", combo->getJson());
    if (reset) json.set("c_rst", reset->getJson());
    if (preStart) json.set("pr_s", preStart->getJson());
    if (!conditions.empty()) {
        Json con = Json::object();
        for (const auto& condition : conditions) con.set(BaseCondition::keyOf(condition->kind), condition->getJson());
        json.set("con", std::move(con));
    }
    return json;
}

bool EventData::IsConditionsSatisfiedToStart() const {
    // No conditions means yes. The first failure stops the walk, so other events are asked about
    // only once time and level hold.
    return std::ranges::all_of(conditions, [](const auto& condition) { return condition->check(); });
}
