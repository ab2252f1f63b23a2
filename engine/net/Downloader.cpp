/*
 * Fetches a file on a worker thread and turns what happens there into callbacks on the main
 * thread. The constructor hands `download` to the HTTP client; `fetchInto` writes the body into
 * the partial file, and a rename puts it in place. The worker holds the callbacks by a weak
 * pointer, the downloader by a shared one, so destroying the downloader both silences the news and
 * ends the transfer.
 */
#include "engine/net/Downloader.h"

#include <filesystem>
#include <fstream>

#include "engine/net/Transfer.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

using Callbacks = Downloader::Callbacks;
using Audience = std::weak_ptr<const Callbacks>;

// With 65536 bytes as the step, a count of 40000 stays silent, 70000 is reported, and the next
// report waits for at least 135536.
constexpr int64_t kProgressStepBytes = 64 << 10;

// The lock is taken when the posted function runs, not when it is posted, so news still waiting
// for a destroyed downloader is dropped. While a callback runs, the locked pointer keeps the
// callbacks alive, even if that callback destroys the downloader.
void tell(const Audience& audience, std::function<void(const Callbacks&)> news) {
    scheduler().post([audience, news = std::move(news)] {
        if (const auto callbacks = audience.lock()) news(*callbacks);
    });
}

/// Why the download failed; empty when it did not.
std::string fetchInto(const std::string& path, const HttpRequest& request, const Audience& audience,
                      const std::atomic<bool>& abort) {
    // A partial file left from an earlier run is emptied, not resumed.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot write " + path;

    int64_t reported = 0;
    Transfer transfer{request};
    // An expired audience or a failed write returns false, which ends the exchange at this piece.
    transfer.onData = [&](std::string_view piece) { return !audience.expired() && (file << piece); };
    transfer.onProgress = [&](int64_t received, int64_t expected) {
        if (received - reported < kProgressStepBytes) return;
        reported = received;
        tell(audience, [=](const Callbacks& callbacks) {
            if (callbacks.onProgress) callbacks.onProgress(received, expected);
        });
    };

    const HttpResponse response = transfer.perform(abort);
    // Closing flushes the last buffered bytes, so the check of `file` at the end also sees a disk
    // that filled up then.
    file.close();
    if (!response.error.empty()) return response.error;
    // Without this test the body of a 404 page would end up under the target's name.
    if (!response.succeeded()) return "HTTP status " + std::to_string(response.status);
    return file ? "" : "cannot write " + path;
}

void download(const HttpRequest& request, const std::string& target, const Audience& audience,
              const std::atomic<bool>& abort) {
    const std::string partial = target + ".tmp";
    std::string failure = fetchInto(partial, request, audience, abort);

    std::error_code error;
    if (failure.empty()) std::filesystem::rename(partial, target, error);
    // `error` stays clear when no rename was tried. It is read here, before the removal below
    // reuses it.
    if (error) failure = error.message();
    if (!failure.empty()) std::filesystem::remove(partial, error);

    tell(audience, [failure](const Callbacks& callbacks) {
        if (failure.empty() && callbacks.onSuccess) callbacks.onSuccess();
        if (!failure.empty() && callbacks.onError) callbacks.onError(failure);
    });
}

}  // namespace

// Returns a reference so that a program can assign to it; a downloader reads the value once, when
// it is constructed.
std::chrono::milliseconds& Downloader::defaultTimeout() {
    static std::chrono::milliseconds timeout = kTimeout;
    return timeout;
}

Downloader::Downloader(std::string url, std::string targetPath, Callbacks listeners)
    : Downloader(std::move(url), std::move(targetPath), std::move(listeners), defaultTimeout()) {}

Downloader::Downloader(std::string url, std::string targetPath, Callbacks listeners, std::chrono::milliseconds timeout)
    : timeout(timeout), callbacks(std::make_shared<const Callbacks>(std::move(listeners))) {
    HttpClient::getInstance()->run(
        [request = HttpRequest{.url = std::move(url), .timeout = timeout}, target = std::move(targetPath),
         audience = Audience(callbacks)](const auto& abort) { download(request, target, audience, abort); });
}

}  // namespace engine
