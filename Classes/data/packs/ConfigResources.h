#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/BaseContent.h"

/// One resource pack: a zip archive that answers for the paths below its folder.
struct ConfigResource {
    /// The archive's name at the backend, and its path below the writable folder.
    std::string getKey() const { return folder + name; }
    /// The list comes from the network and steers file writes, so an entry must stay inside the writable folder.
    bool isSafe() const;
    /// A missing version counts as 0, 0.
    bool hasVersionOf(const ConfigResource& other) const;
    engine::Json getJson() const;

    std::string folder;
    std::string name;
    std::optional<Version> version;
};

/// The list of resource packs, "config_resources.json".
struct ConfigResources {
    static constexpr auto FILE_NAME = "config_resources.json";

    /// Nothing when the file is missing or is no JSON object. Unsafe entries are left out.
    static std::optional<ConfigResources> load(const std::string& path);
    /// The archives that lie below the folder, each answering for the paths of the folder it lies in. Their versions
    /// are unknown.
    static ConfigResources findArchives(const std::string& folder);

    /// The entry with the same folder and name.
    const ConfigResource* find(const ConfigResource& entry) const;
    /// Whether this list knows the pack in another version.
    bool checkUpdateResource(const ConfigResource& entry) const;
    std::string getJson() const;

    std::vector<ConfigResource> entries;
};
