/*
 * Reads, compares and writes the pair of numbers that decides whether a block of content may
 * replace the held one.
 */
#include "data/BaseContent.h"

using namespace engine;

bool Version::checkOldVersion(const Json& block, const std::optional<Version>& current) {
    const std::optional<Version> offered = of(block);
    // Held n 3, d 5 gives way to n 2, d 6, but not to an equal pair.
    return offered && (!current || offered->n > current->n || offered->d > current->d);
}

std::optional<Version> Version::of(const Json& block) {
    const Json& json = block["v"];
    if (!json.isObject()) return std::nullopt;
    return Version{json["n"].asInt(), json["d"].asInt()};
}

Json Version::getJson() const {
    Json json = Json::object();
    if (n >= 0) json.set("n", n);
    if (d >= 0) json.set("d", d);
    return json;
}

Json BaseContent::versionedJson() const { return version ? Json::object({{"v", version->getJson()}}) : Json::object(); }
