#include "tools/drive/LocalBackend.h"

#include "engine/core/Environment.h"
#include "engine/net/HttpClient.h"
#include "playfab/Settings.h"

LocalBackend::LocalBackend(const std::filesystem::path& dataFolder, const std::filesystem::path& packsFolder)
    : options{.dataFolder = dataFolder, .contentFolder = packsFolder} {
    options.clock = [] { return engine::Environment::get().now(); };
    engine::HttpClient::getInstance()->useLockstep();
    start();
}

void LocalBackend::start() {
    if (server) return;
    server.emplace(options);
    playfab::Settings::current().baseUrl = server->getUrl();
}
