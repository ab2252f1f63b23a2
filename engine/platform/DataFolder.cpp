/*
 * Finds where the player's data belongs and takes an exclusive lock on a file in that folder. The
 * descriptor that claim opens is kept until the destructor, because closing it gives the lock up;
 * the kernel closes it as well when the process ends, so a crash leaves no stale lock behind.
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace engine {
namespace {

/// The XDG rules ignore a path that is empty or relative.
std::optional<std::string> absolutePathIn(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? std::optional<std::string>(value) : std::nullopt;
}

std::string homeFolder() {
    if (const auto home = absolutePathIn("HOME")) return *home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : "";
}

}  // namespace

std::string DataFolder::defaultPath() {
    return absolutePathIn("XDG_DATA_HOME").value_or(homeFolder() + "/.local/share") + "/velmora";
}

DataFolder::~DataFolder() {
    if (lockFile >= 0) close(lockFile);
}

std::optional<std::string> DataFolder::claim(const std::string& path) {
    std::error_code ignored;  // the next call fails as well, and says why
    std::filesystem::create_directories(path, ignored);
    lockFile = open((path + "/game.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (lockFile < 0 || access(path.c_str(), W_OK) != 0) {
        return "the data folder " + path + " cannot be written (" + std::strerror(errno) + ")";
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for the
    // other game to end.
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return "the game is already running on the data in " + path;
    }
    return std::nullopt;
}

}  // namespace engine
