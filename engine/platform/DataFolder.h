#pragma once

#include <optional>
#include <string>

namespace engine {

/// The folder of the player's data, which only one running game may use at a time.
class DataFolder {
public:
    /// "velmora" in the XDG data folder.
    static std::string defaultPath();

    DataFolder() = default;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    /// Creates the folder if need be and keeps other games out of it while this object lives, or the process if that
    /// ends first. Returns what is wrong when it cannot.
    std::optional<std::string> claim(const std::string& path);

private:
    int lockFile = -1;
};

}  // namespace engine
