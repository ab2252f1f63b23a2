#pragma once

#include <string_view>

#include "engine/net/HttpClient.h"

namespace engine {

/// One blocking HTTP exchange; what the client and the downloader run away from the main thread.
struct Transfer {
    /// Its time-out bounds the whole exchange.
    HttpRequest request;

    /// Takes the body piece by piece; false ends the exchange as a failure.
    std::function<bool(std::string_view piece)> onData;
    std::function<void(int64_t received, int64_t expected)> onProgress;

    /// The answer without its body.
    HttpResponse perform(const std::atomic<bool>& abort) const;

    /// Once, before any thread performs.
    static void initLibrary();
};

}  // namespace engine
