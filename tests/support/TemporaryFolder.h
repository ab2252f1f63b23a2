#pragma once

#include <filesystem>
#include <string_view>

/// An empty folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }
    /// Creates the file, and the folders on its way.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path folder;
};
