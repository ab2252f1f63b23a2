/*
 * Downloads one file in two steps: it asks the PlayFab client for the address, then hands that to
 * a Downloader. A failure in either step ends in `fail`, which waits and starts again from the
 * address request. Arrival and final failure are announced as events.
 */
#include "data/packs/ResourceLoader.h"

#include "data/packs/ResourceEvents.h"
#include "playfab/Client.h"

using namespace engine;

namespace {

constexpr float kRetryDelay = 5;
constexpr float kComplete = 100;

}  // namespace

ResourceLoader::ResourceLoader(std::string key, std::string target) : key(std::move(key)), target(std::move(target)) {}

void ResourceLoader::restart() {
    attempts = 0;
    start();
}

void ResourceLoader::start() {
    retry.reset();
    downloader.reset();
    done = false;

    // Each start raises `requests`, so the answer to request 1 is dropped once request 2 is out.
    // The weak pointer covers a loader that is gone by then, so both callbacks ask this before
    // they touch `this`.
    const auto isAwaited = [self = WeakPtr(this), request = ++requests] { return self && self->requests == request; };
    playfab::Client::getInstance()->getContentDownloadUrl(
        key,
        [this, isAwaited](const playfab::ContentUrlResult& result) {
            if (isAwaited()) download(result.url);
        },
        [this, isAwaited](const playfab::Error&) {
            if (isAwaited()) fail();
        });
}

void ResourceLoader::download(const std::string& url) {
    const std::string path = getTargetPath();
    files().createDirectory(path.substr(0, path.rfind('/')));
    Downloader::Callbacks callbacks = {
        .onProgress = [this](int64_t received, int64_t expected) { onTaskProgress(received, expected); },
        .onSuccess = [this] { onFileTaskSuccess(); },
        .onError = [this](const std::string&) { fail(); },
    };
    downloader = std::make_unique<Downloader>(url, path, std::move(callbacks));
}

void ResourceLoader::onTaskProgress(int64_t received, int64_t expected) {
    if (expected > 0) progress = static_cast<float>(received) * kComplete / static_cast<float>(expected);
    events().dispatch(ResourceEvents::PROGRESS);
}

void ResourceLoader::onFileTaskSuccess() {
    downloader.reset();
    done = true;
    progress = kComplete;
    events().dispatch(ResourceEvents::DOWNLOADED, this);
}

void ResourceLoader::fail() {
    done = false;
    // The seventh failure still raises `attempts` from 6 to 7 and schedules a retry; the eighth
    // gives up.
    if (attempts >= kMaxRetries) {
        events().dispatch(ResourceEvents::OUT_OF_ATTEMPTS);
        return;
    }
    ++attempts;
    retry = scheduler().after(kRetryDelay, [this] { start(); });
}
