#include "tools/drive/LocalBackend.h"

#include "engine/core/Environment.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Md5.h"
#include "playfab/Settings.h"
#include "social/GiftService.h"

#include <random>

LocalBackend::LocalBackend(const std::filesystem::path& dataFolder, const std::filesystem::path& packsFolder,
                           const std::filesystem::path& events, bool running)
    : options{.dataFolder = dataFolder, .contentFolder = packsFolder} {
    // A script meets events only when it asks for a schedule.
    options.eventsFile = events.empty() ? std::filesystem::path(VELMORA_DRIVE_NO_EVENTS) : events;
    options.clock = [] { return engine::Environment::get().now(); };
    // Game and backend share the publisher's secret, a fresh one unless the environment gives one.
    std::string& secret = GiftServiceSettings::current().secret;
    if (secret.empty()) secret = engine::md5Hex(std::to_string(std::random_device()()));
    options.publisherSecret = secret;
    engine::HttpClient::getInstance()->useLockstep();
    // Started even so, so that the game is pointed at an address of this backend's and nobody else's.
    start();
    if (!running) stop();
}

void LocalBackend::start() {
    if (server) return;
    server.emplace(options);
    playfab::Settings::current().baseUrl = server->getUrl();
}
