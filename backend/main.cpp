/*
 * Runs the backend for one machine until a stop signal arrives, or hands out a single gift and
 * exits, depending on whether the grant subcommand is on the command line. One Options value
 * collects the settings of both ways: serving passes it whole to the server, a grant uses its data
 * folder alone. Errors thrown on either way are caught in main, which prints them and returns 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <ctime>
#include <fstream>
#include <iostream>

#include "backend/Accounts.h"
#include "backend/PublisherGifts.h"
#include "backend/Server.h"
#include "engine/net/ServiceSetting.h"

namespace {

constexpr int kDefaultPort = 8642;

/// In one step, so that whoever waits for the file never reads half of it.
void writePortFile(const std::string& path, int port) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // replaces the name in one go.
    const std::string partial = path + ".tmp";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the rename.
    std::ofstream(partial) << port << '\n';
    std::filesystem::rename(partial, path);
}

void serve(const backend::Options& options, const std::string& portFile) {
    // Blocked before the server starts, so that its threads inherit the mask and only `sigwait` sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Lives until this function returns, which is right after a stop signal.
    const backend::Server server(options);
    // With port 0 the number is known only once the server exists, so it is asked for rather than
    // taken from the options.
    if (!portFile.empty()) writePortFile(portFile, server.getPort());
    // The flush matters: a parent process that reads the address through a pipe would otherwise
    // wait for it.
    std::cout << server.getUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
}

/// What the publisher grants a player from the command line.
struct Grant {
    // Stays empty when the profile is given instead.
    std::string player;
    std::string profile;
    std::string type;
    int64_t amount = 0;
    std::string title = "A gift from the harbour";
    std::string message;
};

int grant(const std::filesystem::path& dataFolder, const Grant& gift) {
    backend::Database database(dataFolder / "backend.sqlite");
    backend::Accounts accounts(database);
    backend::PublisherGifts gifts(database);

    std::string player = gift.player;
    // A profile name is turned into the backend id first, since the gift is granted by id.
    if (!gift.profile.empty()) {
        const auto found = accounts.findPlayerNamed(gift.profile);
        if (!found) throw std::runtime_error("the profile " + gift.profile + " has not logged in to the game yet");
        player = found->id;
    }
    std::cout << gifts.grant(player, gift.type, gift.amount, gift.title, gift.message) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    backend::Options options;
    options.port = kDefaultPort;
    options.developerKey = engine::serviceSetting("VELMORA_DEVELOPER_KEY");
    options.publisherSecret = engine::serviceSetting("VELMORA_PUBLISHER_SECRET");
    options.clock = [] { return std::time(nullptr); };
    std::string portFile;

    CLI::App app("Velmora's backend for one machine. Prints its address and serves until it is interrupted.");
    app.add_option("--data", options.dataFolder, "Folder for the database");
    CLI::Option* content = app.add_option("--content", options.contentFolder, "Folder of the resource packs");
    app.add_option("--config", options.configFile, "Server constants and A/B test");
    app.add_option("--events", options.eventsFile, "The events' schedule");
    app.add_option("--port", options.port, "Loopback port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--port-file", portFile, "Gets the port once the backend listens");

    Grant gift;
    CLI::App* granting = app.add_subcommand(
        "grant", "Grants a player a publisher's gift, or a deduction with a negative amount, and prints its id");
    // Writes to the same field as the option above, so the folder can stand before or after the
    // subcommand.
    granting->add_option("--data", options.dataFolder, "The backend's folder for the database");
    CLI::Option* player = granting->add_option("--player", gift.player, "The player's backend id");
    granting->add_option("--profile", gift.profile, "Or the name of the player's social profile")->excludes(player);
    granting->add_option("--type", gift.type, "A resource word: coins, pearls, lives, booster_bomb, ...")->required();
    granting->add_option("--amount", gift.amount, "Negative takes away")->required();
    granting->add_option("--title", gift.title, "What the inbox shows");
    granting->add_option("--message", gift.message);
    // Returns from main on a wrong command line and on a request for help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    try {
        if (options.dataFolder.empty()) throw std::runtime_error("--data is needed");
        if (granting->parsed()) {
            // The parser refuses both options together; this refuses neither.
            if (gift.player.empty() && gift.profile.empty())
                throw std::runtime_error("--player or --profile is needed");
            return grant(options.dataFolder, gift);
        }
        // A grant works without this folder, so only serving asks for it.
        if (content->count() == 0) throw std::runtime_error("--content is needed");
        serve(options, portFile);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora-backend: " << error.what() << '\n';
        return 1;
    }
}
