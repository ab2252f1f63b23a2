/*
 * Reads, searches and writes lists of resource packs, which come either from a JSON document or
 * from the archives found in a folder. Both sources pass their entries through isSafe before
 * keeping them. Folder and name together identify a pack, and the version only tells whether a
 * known pack differs.
 */
#include "data/packs/ConfigResources.h"

using namespace engine;

namespace {

constexpr std::string_view kArchiveExtension = ".zip";

}  // namespace

bool ConfigResource::isSafe() const {
    // The explicit length keeps the null character in the set; without it the view would end after
    // the backslash.
    constexpr std::string_view kNeverInAPath("\\\0", 2);
    const std::string key = getKey();
    return !name.empty() && name.find('/') == std::string::npos && !key.starts_with('/') &&
           key.find("..") == std::string::npos && key.find_first_of(kNeverInAPath) == std::string::npos;
}

bool ConfigResource::hasVersionOf(const ConfigResource& other) const {
    return version.value_or(Version{}) == other.version.value_or(Version{});
}

Json ConfigResource::getJson() const {
    Json json = Json::object();
    if (version) json.set("v", version->getJson());
    json.set("name", name);
    if (!folder.empty()) json.set("folder", folder);
    return json;
}

std::optional<ConfigResources> ConfigResources::load(const std::string& path) {
    const std::optional<Json> document = Json::load(path);
    if (!document || !document->isObject()) return std::nullopt;

    ConfigResources list;
    for (const Json& json : (*document)["resources"].elements()) {
        const ConfigResource entry{json["folder"].asString(), json["name"].asString(), Version::of(json)};
        if (!entry.isSafe()) {
            logError("Refused the resource pack \"%s\"", entry.getKey().c_str());
        } else if (!list.find(entry)) {
            // The first entry for a folder and name wins, and later ones are dropped even if their
            // version differs.
            list.entries.push_back(entry);
        }
    }
    return list;
}

ConfigResources ConfigResources::findArchives(const std::string& folder) {
    ConfigResources list;
    for (const std::string& path : files().findFiles(folder, kArchiveExtension)) {
        const size_t nameStart = path.rfind('/') + 1;  // 0 when there is no slash
        // The folder keeps its slash, so getKey can simply join the two: "maps/a.zip" splits at 5
        // into "maps/" and "a.zip".
        ConfigResource entry{path.substr(0, nameStart), path.substr(nameStart), std::nullopt};
        if (entry.isSafe()) list.entries.push_back(std::move(entry));
    }
    return list;
}

const ConfigResource* ConfigResources::find(const ConfigResource& entry) const {
    const auto found = std::ranges::find_if(
        entries, [&](const ConfigResource& other) { return other.name == entry.name && other.folder == entry.folder; });
    // Points into entries, so it is valid only until that vector changes or goes away.
    return found != entries.end() ? &*found : nullptr;
}

bool ConfigResources::checkUpdateResource(const ConfigResource& entry) const {
    const ConfigResource* known = find(entry);
    // A pack that this list does not know gives false, not an update.
    return known && !known->hasVersionOf(entry);
}

std::string ConfigResources::getJson() const {
    Json list = Json::array();
    for (const ConfigResource& entry : entries) list.push(entry.getJson());
    // An empty list is written as a bare object without the resources member.
    return (entries.empty() ? Json::object() : Json::object({{"resources", list}})).dump();
}
