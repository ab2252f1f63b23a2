#pragma once

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/net/Downloader.h"

/// Fetches one file from the backend: it asks for the address, downloads, and tries again a few times after a failure.
class ResourceLoader final : public engine::Ref {
public:
    /// `target` is the file's path below the writable folder.
    ResourceLoader(std::string key, std::string target);

    /// Starts over, with all attempts.
    void restart();
    /// Counts a failed attempt, also for a file that arrived but turned out useless.
    void fail();
    /// `expected` is 0 when the server does not tell the size; the progress then stays.
    void onTaskProgress(int64_t received, int64_t expected);

    const std::string& getKey() const { return key; }
    std::string getTargetPath() const { return engine::files().getWritablePath() + target; }
    bool isDone() const { return done; }
    /// True already while the last retry is pending, so that the player need not wait for it.
    bool isOutOfAttempts() const { return !done && attempts >= kMaxRetries; }
    /// In percent.
    float getProgress() const { return progress; }

private:
    static constexpr int kMaxRetries = 7;

    void start();
    void download(const std::string& url);
    void onFileTaskSuccess();

    std::string key;
    std::string target;
    float progress = 0;
    int attempts = 0;
    int requests = 0;  // numbers the address requests, so that the answer to an abandoned one is ignored
    bool done = false;
    std::unique_ptr<engine::Downloader> downloader;
    engine::Timer retry;
};
