#pragma once

#include "engine/core/Std.h"

namespace engine {

/// Finds the game's data. A relative path is looked up, under each search path and then as it stands, in the overlay,
/// the package and the mounted packs; an absolute one on the file system only.
class FileSystem {
public:
    FileSystem();
    ~FileSystem();

    /// Set by the platform or the driver before the game starts. The overlay stands in for the package's "res" folder.
    void setPackageRoot(const std::string& folder);
    void setOverlay(const std::string& folder);
    void setWritablePath(const std::string& folder);

    void setSearchPaths(std::vector<std::string> paths) { searchPaths = std::move(paths); }
    /// Ends with a slash.
    const std::string& getWritablePath() const { return writablePath; }

    /// Mounts the zip archive writable path + folder + name; it answers for the paths that start with `folder`.
    /// False when it is missing or not an archive.
    bool initZipFile(const std::string& folder, const std::string& name);

    bool isFileExist(std::string_view path) const;
    /// A whole file. For xml, png, jpg, ttf and layout files a variant "name-<language>.ext" is preferred, unless the
    /// language is English. Nothing when there is no such file; the caller knows whether that is a fault.
    std::optional<std::string> read(std::string_view path) const;

    /// These take absolute paths. A write replaces the file in one step, so a crash leaves the old one or the new.
    bool write(const std::string& path, std::string_view bytes) const;
    bool createDirectory(const std::string& path) const;
    /// The regular files anywhere below a folder whose names end with `extension`, as paths relative to it, sorted.
    std::vector<std::string> findFiles(const std::string& folder, std::string_view extension) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

private:
    class Pack;

    std::vector<std::string> spellings(std::string_view path) const;
    std::optional<std::string> findOnDisk(std::string_view path) const;
    std::string localized(std::string_view path) const;

    std::string packageRoot;
    std::string overlay;
    std::string writablePath;
    std::vector<std::string> searchPaths{"res"};
    std::vector<std::unique_ptr<Pack>> packs;
};

FileSystem& files();

}  // namespace engine
