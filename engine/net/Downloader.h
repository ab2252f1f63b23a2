#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// One file on its way from an address to the disk. It grows beside its target, with ".tmp" appended, and takes the
/// target's place only when it is complete. The callbacks run on the main thread in later frames and may destroy the
/// downloader; once it is destroyed, none of them runs.
class Downloader {
public:
    struct Callbacks {
        /// `expected` is 0 when the server does not tell the size.
        std::function<void(int64_t received, int64_t expected)> onProgress;
        std::function<void()> onSuccess;
        std::function<void(const std::string& reason)> onError;
    };

    /// Starts at once.
    Downloader(std::string url, std::string targetPath, Callbacks callbacks);

    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

private:
    std::shared_ptr<const Callbacks> callbacks;
};

}  // namespace engine
