#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace backend {

struct Options {
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;

    /// Server constants, the A/B test and the events.
    std::filesystem::path configFile = VELMORA_BACKEND_CONFIG;

    /// The events' schedule that "getEvents" answers with, read afresh for every answer.
    std::filesystem::path eventsFile = VELMORA_BACKEND_EVENTS;

    /// On the loopback interface; 0 takes a free one.
    int port = 0;

    /// How long a client may take to send a whole request.
    std::chrono::milliseconds requestTimeLimit = std::chrono::seconds(10);

    /// When set, every call of the client must carry it.
    std::string developerKey;

    /// Shared with the game for the publisher's gift pages; without it they refuse every request.
    std::string publisherSecret;

    /// Seconds since the epoch; called on the server's threads.
    std::function<int64_t()> clock;
};

}  // namespace backend
