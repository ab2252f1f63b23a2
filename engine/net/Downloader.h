#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// One file on its way from an address to the disk. It grows beside its target, with ".tmp" appended, and takes the
/// target's place only when it is complete. A download that has not ended within its time-out fails, however steadily
/// its bytes come. The callbacks run on the main thread in later frames and may destroy the downloader; once it is
/// destroyed, none of them runs.
class Downloader {
public:
    struct Callbacks {
        /// `expected` is 0 when the server does not tell the size.
        std::function<void(int64_t received, int64_t expected)> onProgress;
        std::function<void()> onSuccess;
        std::function<void(const std::string& reason)> onError;
    };

    /// Ample for a resource pack on a slow mobile network.
    static constexpr std::chrono::milliseconds kTimeout = std::chrono::minutes(5);
    /// What bounds a download that is given no time-out: `kTimeout`, unless a program on virtual time shortens it.
    static std::chrono::milliseconds& defaultTimeout();

    /// Start at once.
    Downloader(std::string url, std::string targetPath, Callbacks callbacks);
    Downloader(std::string url, std::string targetPath, Callbacks callbacks, std::chrono::milliseconds timeout);

    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    /// What bounds the whole download.
    std::chrono::milliseconds getTimeout() const { return timeout; }

private:
    std::chrono::milliseconds timeout;
    std::shared_ptr<const Callbacks> callbacks;
};

}  // namespace engine
