#pragma once

#include <optional>

#include "backend/Server.h"

/// The real backend inside this process, on the game's clock. Constructing it points the game's client at it and puts
/// the HTTP client in lockstep, so whoever steps the game calls `HttpClient::settle` after every step.
class LocalBackend {
public:
    /// A backend that is not `running` refuses connections from the start.
    /// With an empty `events` the backend serves no events.
    LocalBackend(const std::filesystem::path& dataFolder, const std::filesystem::path& packsFolder,
                 const std::filesystem::path& events, bool running);

    /// While it is stopped, connections are refused. It starts again with the same data.
    void stop() { server.reset(); }
    void start();
    bool isRunning() const { return server.has_value(); }

    /// Null while stopped.
    backend::Service* getService() { return server ? &server->getService() : nullptr; }

private:
    backend::Options options;
    std::optional<backend::Server> server;
};
