#include <CLI/CLI.hpp>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iostream>

#include "backend/Server.h"
#include "engine/net/ServiceSetting.h"

namespace {

constexpr int kDefaultPort = 8642;

/// In one step, so that whoever waits for the file never reads half of it.
void writePortFile(const std::string& path, int port) {
    const std::string partial = path + ".tmp";
    std::ofstream(partial) << port << '\n';
    std::filesystem::rename(partial, path);
}

void serve(const backend::Options& options, const std::string& portFile) {
    // Blocked before the server starts, so that its threads inherit the mask and only `sigwait` sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const backend::Server server(options);
    if (!portFile.empty()) writePortFile(portFile, server.getPort());
    std::cout << server.getUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    backend::Options options;
    options.port = kDefaultPort;
    options.developerKey = engine::serviceSetting("VELMORA_DEVELOPER_KEY");
    options.clock = [] { return std::time(nullptr); };
    std::string portFile;

    CLI::App app("Velmora's backend for one machine. Prints its address and serves until it is interrupted.");
    app.add_option("--data", options.dataFolder, "Folder for the database")->required();
    app.add_option("--content", options.contentFolder, "Folder of the resource packs")->required();
    app.add_option("--config", options.configFile, "Server constants and A/B test");
    app.add_option("--events", options.eventsFile, "The events' schedule");
    app.add_option("--port", options.port, "Loopback port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--port-file", portFile, "Gets the port once the backend listens");
    CLI11_PARSE(app, argc, argv);

    try {
        serve(options, portFile);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora-backend: " << error.what() << '\n';
        return 1;
    }
}
