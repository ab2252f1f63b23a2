/*
 * Reads the parts of an event definition, such as combo phases, prizes, costs and reset lists,
 * from JSON and writes them back. Both content classes begin an update by clearing themselves, so
 * a key missing from the new JSON falls back to its default instead of keeping the old value. Many
 * values at their defaults are left out on writing, and reading supplies the same defaults.
 */
#include "game/events/EventContent.h"

#include "game/events/EventConditions.h"

using namespace engine;

EventItems& EventItems::operator=(const EventItems& other) {
    // Without this test a self-assignment would clear the very list it is about to copy.
    if (this == &other) return *this;
    items.clear();
    for (const auto& item : other.items) items.push_back(item->clone());
    return *this;
}

// Appends to what is already held, so a list that is to be replaced has to be emptied first.
void EventItems::load(const Json& list) {
    for (const Json& entry : list.elements()) {
        if (entry["t"].isString()) items.push_back(loadEventItem(entry));
    }
}

Json EventItems::getJson() const {
    Json list = Json::array();
    for (const auto& item : items) list.push(item->getJson());
    return list;
}

std::vector<std::string> textsOf(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& text : list.elements()) {
        // Empty texts are kept here but dropped by arrayOf: ["a", 5, ""] is read as "a" and "",
        // and written back as ["a"].
        if (text.isString()) texts.push_back(text.asString());
    }
    return texts;
}

Json arrayOf(const std::vector<std::string>& texts) {
    Json list = Json::array();
    for (const std::string& text : texts) {
        if (!text.empty()) list.push(text);
    }
    return list;
}

Json ComboPhase::getJson() const {
    Json json = Json::object();
    // A need of 0 is written; only the unset -1 is left out, and update reads a missing "c" as -1
    // again.
    if (need >= 0) json.set("c", need);
    if (!rewards.items.empty()) json.set("r", rewards.getJson());
    if (!name.empty()) json.set("name", name);
    return json;
}

void CompletePhase::load(const Json& json) { names = textsOf(json["evts"]); }

Json CompletePhase::getJson() const {
    Json json = Json::object();
    if (!names.empty()) json.set("evts", arrayOf(names));
    return json;
}

Json PreStartParam::getJson() const {
    Json json = Json::object();
    if (!items.items.empty()) json.set("spt", items.getJson());
    return json;
}

void ComboEventContent::update(const Json& json) {
    // Must come first: the phases below are appended, and the clear also resets the base part that
    // BaseContent::update fills next.
    clear();
    BaseContent::update(json);
    for (const Json& entry : json["p"].elements()) {
        ComboPhase& phase = phases.emplace_back();
        phase.name = entry["name"].asString();
        phase.need = entry["c"].asInt(-1);
        phase.rewards.load(entry["r"]);
    }
    // The part exists whenever "c_p" is an object, even one that names no events; getJson then
    // writes an empty object, which reads back as present.
    if (json["c_p"].isObject()) completePhase.emplace().load(json["c_p"]);
    if (json["t"].isInt64()) duration = json["t"].asInt64();
    instant = json["i"].asBool();
}

void ComboEventContent::clear() {
    BaseContent::clear();
    phases.clear();
    completePhase.reset();
    duration = -1;
    instant = false;
}

Json ComboEventContent::getJson() const {
    Json json = versionedJson();
    if (!phases.empty()) {
        Json list = Json::array();
        for (const ComboPhase& phase : phases) list.push(phase.getJson());
        json.set("p", std::move(list));
    }
    if (completePhase) json.set("c_p", completePhase->getJson());
    if (duration >= 0) json.set("t", duration);
    if (instant) json.set("i", true);
    return json;
}

void ResetEventContent::update(const Json& json) {
    clear();
    BaseContent::update(json);
    names = textsOf(json["evts"]);
    if (json["c_p"].isObject()) completePhase.emplace().load(json["c_p"]);
    if (json["t"].isInt64()) duration = json["t"].asInt64();
}

void ResetEventContent::clear() {
    BaseContent::clear();
    names.clear();
    completePhase.reset();
    duration = -1;
}

Json ResetEventContent::getJson() const {
    Json json = versionedJson();
    if (completePhase) json.set("c_p", completePhase->getJson());
    if (duration >= 0) json.set("t", duration);
    // Always written: without its list a reset is not read back as one.
    json.set("evts", arrayOf(names));
    return json;
}
