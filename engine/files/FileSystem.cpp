/*
 * Resolves resource names to bytes and does the file work on writable folders. A read first picks
 * the localized name, then tries the disk through `findOnDisk`, and last the mounted packs in the
 * order they were mounted. `spellings` supplies the same list of names to the disk and to the
 * packs. The folders should be set before `initZipFile` or a lookup, as both build their paths
 * from them.
 */
#include "engine/files/FileSystem.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Environment.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<FILE, decltype(&std::fclose)>;

constexpr std::string_view kResourceFolder = "res/";
constexpr std::string_view kLocalizedExtensions[] = {".xml", ".png", ".jpg", ".ttf", ".layout"};
// A damaged archive can claim any size for an entry.
constexpr uint64_t kMaxEntryBytes = 256 << 20;

// An empty path stays empty, as a slash would turn it into the root folder.
std::string asFolder(const std::string& path) { return path.empty() || path.ends_with('/') ? path : path + '/'; }

bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    // Must come before the allocation: on an error `size` is the largest value of its type.
    if (error || !file) return {};
    std::string bytes(size, '\0');
    // Cuts the buffer to what was really read, should the file have shrunk since its size was
    // taken.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

}  // namespace

// Owns an open archive and answers for paths below its prefix. Closing goes through `zip_discard`,
// which never writes to the archive.
class FileSystem::Pack {
public:
    Pack(std::string prefix, zip_t* archive) : prefix(std::move(prefix)), archive(archive, zip_discard) {}

    bool holds(std::string_view path) const { return locate(path) >= 0; }

    std::optional<std::string> read(std::string_view path) const {
        const zip_int64_t index = locate(path);
        zip_stat_t info;
        if (index < 0 || zip_stat_index(archive.get(), index, 0, &info) != 0 || info.size > kMaxEntryBytes) return {};
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive.get(), index, 0),
                                                                       zip_fclose);
        // Asking for one byte more reaches the entry's end, where its checksum is verified.
        std::string bytes(info.size + 1, '\0');
        // An entry stated as 100 bytes gets a buffer of 101, and exactly 100 must come back.
        // `cmp_not_equal` compares by value, so the -1 of a failed read cannot pass for a size.
        if (!entry || std::cmp_not_equal(zip_fread(entry.get(), bytes.data(), bytes.size()), info.size)) return {};
        bytes.pop_back();
        return bytes;
    }

private:
    // The prefix is not part of the names inside the archive: with prefix "dlc/", "dlc/a.png" is
    // looked up as "a.png". Negative means not found.
    zip_int64_t locate(std::string_view path) const {
        if (!path.starts_with(prefix)) return -1;
        return zip_name_locate(archive.get(), std::string(path.substr(prefix.size())).c_str(), 0);
    }

    std::string prefix;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive;
};

// Constructor and destructor are defined here because `packs` needs the complete `Pack`, which the
// header only declares.
FileSystem::FileSystem() = default;
FileSystem::~FileSystem() = default;

void FileSystem::setPackageRoot(const std::string& folder) { packageRoot = asFolder(folder); }
void FileSystem::setOverlay(const std::string& folder) { overlay = asFolder(folder); }
// Made absolute now, so that a later change of the working directory does not move it.
void FileSystem::setWritablePath(const std::string& folder) { writablePath = asFolder(fs::absolute(folder)); }

bool FileSystem::initZipFile(const std::string& folder, const std::string& name) {
    // Nothing is put between the parts, so `folder` must bring its own closing slash. It also
    // becomes the pack's prefix.
    const std::string path = writablePath + folder + name;
    if (!isFile(path)) return false;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    if (!archive) {
        logError("%s is not a resource pack", path.c_str());
        return false;
    }
    packs.push_back(std::make_unique<Pack>(folder, archive));
    return true;
}

// With the search path "res", "res/a.png" and "a.png" both give "res/a.png", then "a.png". The
// bare name must stay last, since `findOnDisk` takes it from there.
std::vector<std::string> FileSystem::spellings(std::string_view path) const {
    if (path.starts_with(kResourceFolder)) path.remove_prefix(kResourceFolder.size());
    std::vector<std::string> names;
    for (const std::string& folder : searchPaths) names.push_back(asFolder(folder).append(path));
    names.emplace_back(path);
    return names;
}

std::optional<std::string> FileSystem::findOnDisk(std::string_view path) const {
    std::vector<std::string> candidates;
    if (path.starts_with('/')) {
        candidates.emplace_back(path);
    } else {
        const auto names = spellings(path);
        // The overlay replaces the "res" folder itself, so it gets the bare name, and it comes
        // before the package.
        if (!overlay.empty()) candidates.push_back(overlay + names.back());
        for (const std::string& name : names) candidates.push_back(packageRoot + name);
    }
    const auto found = std::ranges::find_if(candidates, isFile);
    return found == candidates.end() ? std::nullopt : std::optional(*found);
}

bool FileSystem::isFileExist(std::string_view path) const {
    if (findOnDisk(path)) return true;
    return !path.starts_with('/') && std::ranges::any_of(spellings(path), [&](const std::string& name) {
        return std::ranges::any_of(packs, [&](const auto& pack) { return pack->holds(name); });
    });
}

// For the language "fr", "menu.xml" becomes "menu-fr.xml" if that exists on disk or in a pack;
// otherwise the path is returned unchanged.
std::string FileSystem::localized(std::string_view path) const {
    const std::string& language = Environment::get().languageCode();
    if (language.empty() || language == "en") return std::string(path);
    for (const std::string_view extension : kLocalizedExtensions) {
        if (!path.ends_with(extension)) continue;
        const std::string variant = std::string(path).insert(path.size() - extension.size(), '-' + language);
        if (isFileExist(variant)) return variant;
    }
    return std::string(path);
}

std::optional<std::string> FileSystem::read(std::string_view path) const {
    const std::string wanted = localized(path);
    // A file found on disk settles the matter: if reading it fails, the packs are not tried.
    if (const auto onDisk = findOnDisk(wanted)) return readFile(*onDisk);
    if (wanted.starts_with('/')) return {};
    // Names form the outer loop, so an earlier search path outranks an earlier pack. A pack that
    // fails to deliver an entry lets the next one try.
    for (const std::string& name : spellings(wanted)) {
        for (const auto& pack : packs) {
            if (auto bytes = pack->read(name)) return bytes;
        }
    }
    return {};
}

// The draft lies beside the target, so the rename stays within one file system. Its data is synced
// before the rename; otherwise a crash could leave the new name on incomplete contents. On failure
// the draft is removed and the old file stays.
bool FileSystem::write(const std::string& path, std::string_view bytes) const {
    const std::string draft = path + ".new";
    const File file(std::fopen(draft.c_str(), "wb"), std::fclose);
    // `fwrite` is asked for one item of the full size, so 1 means that everything was taken. Empty
    // text skips it, because an item of size zero yields 0.
    const bool written = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
    if (written && renameFile(draft, path)) return true;
    removeFile(draft);
    logError("cannot write %s", path.c_str());
    return false;
}

bool FileSystem::createDirectory(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    // Asks for the outcome, so a folder that already existed counts as success.
    return fs::is_directory(path, error);
}

std::vector<std::string> FileSystem::findFiles(const std::string& folder, std::string_view extension) const {
    std::vector<std::string> found;
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    // An error ends the walk and keeps what was found so far; a missing folder gives an empty
    // list.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const std::string name = walk->path().filename().string();
        if (name.ends_with(extension) && walk->is_regular_file(error)) {
            found.push_back(walk->path().lexically_relative(folder).string());
        }
    }
    std::ranges::sort(found);
    return found;
}

bool FileSystem::removeFile(const std::string& path) const { return unlink(path.c_str()) == 0; }

bool FileSystem::renameFile(const std::string& from, const std::string& to) const {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

FileSystem& files() { return immortal<FileSystem>(); }

}  // namespace engine
