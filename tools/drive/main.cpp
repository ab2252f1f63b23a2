// velmora-drive: reads commands from standard input and answers each with a line of JSON.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "tools/drive/Commands.h"
#include "tools/drive/LocalBackend.h"

using namespace engine;

namespace {

struct Run {
    Driver::Options options;
    bool temporaryHome = false;
    bool failed = false;
    bool stopOnError = false;
    /// The command that the last launch left unfinished, to go on with before the script.
    std::string resume;
};

/// Byte by byte, so that a restart finds the rest of the script still unread.
std::optional<std::string> readLine() {
    std::string line;
    for (char c = 0; c != '\n'; line += c) {
        if (read(STDIN_FILENO, &c, 1) != 1) return line.empty() ? std::nullopt : std::optional(line);
    }
    line.pop_back();
    return line;
}

void answer(int channel, const Json& reply) { dprintf(channel, "%s\n", reply.dump().c_str()); }

/// Replaces the process, with no more warning to the game than a power cut would give. Only its folder carries over,
/// and the command to go on with, if any, which answers in the new process.
void restart(const Run& run, int answers, const std::string& resume = {}) {
    std::vector<std::string> words = {
        "velmora-drive",
        "--home=" + run.options.home.string(),
        format("--seed=%u", run.options.seed),
        format("--size=%.0fx%.0f", run.options.size.width, run.options.size.height),
        format("--time=%.3f", Environment::get().preciseNow()),
    };
    if (!run.options.overlay.empty()) words.push_back("--overlay=" + run.options.overlay.string());
    if (!run.options.events.empty()) words.push_back("--events=" + run.options.events.string());
    if (!Environment::get().isOnline()) words.emplace_back("--offline");
    if (run.options.backendOff) words.emplace_back("--backend-off");
    if (run.stopOnError) words.emplace_back("--stop-on-error");
    if (run.temporaryHome) words.emplace_back("--temporary-home");
    if (run.failed || !reportedProblems().empty()) words.emplace_back("--failed");
    if (!resume.empty()) words.push_back("--resume=" + resume);

    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    if (resume.empty()) answer(answers, Json::object({{"ok", true}}));
    std::fflush(stdout);
    dup2(answers, STDOUT_FILENO);
    closefrom(STDERR_FILENO + 1);
    execv("/proc/self/exe", arguments.data());
    throw DriveError("cannot restart");
}

/// A monkey that has seen the game end itself launches it again and goes on there, with its tallies so far.
std::string monkeyToResume(const Json& reply) {
    if (!reply["ok"].asBool() || !reply.has("left")) return {};
    Json earlier = reply;
    earlier.erase("ok");
    earlier.erase("left");
    return format("monkey %i %s", reply["left"].asInt(), earlier.dump().c_str());
}

void play(Run& run, int answers) {
    Driver driver(run.options);
    Commands commands(driver);
    const auto relaunch = [&](const std::string& resume) {
        run.options.backendOff = !driver.getBackend().isRunning();
        restart(run, answers, resume);
    };
    commands.addOrder("restart", [&](const Arguments&) { relaunch({}); });
    for (auto line = run.resume.empty() ? readLine() : std::optional(run.resume); line; line = readLine()) {
        if (!Commands::isCommand(*line)) continue;
        const Json reply = commands.execute(*line);
        if (const std::string resume = monkeyToResume(reply); !resume.empty()) relaunch(resume);
        answer(answers, reply);
        if (reply["ok"].asBool()) continue;
        run.failed = true;
        logError("failed: %s", line->c_str());
        if (run.stopOnError) break;
    }
}

void describeOptions(CLI::App& app, Run& run) {
    Driver::Options& options = run.options;
    app.add_option("--home", options.home, "Writable folder, the backend's data included (default: a temporary one)");
    app.add_option("--seed", options.seed, "Seed of both random generators");
    app.add_option_function<std::pair<int, int>>(
           "--size", [&](auto size) { options.size = Size(size.first, size.second); }, "Screen in pixels, as WxH")
        ->delimiter('x')
        ->check(CLI::Range(16, 8192));
    app.add_option("--time", options.time, "The clock at the start, in seconds since the epoch")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--offline", options.offline, "Start without a network");
    app.add_option("--overlay", options.overlay, "Folder searched before the game's data")
        ->check(CLI::ExistingDirectory);
    app.add_option_function<std::filesystem::path>(
           "--events", [&](const auto& file) { options.events = std::filesystem::absolute(file); },
           "The events' schedule that the backend serves")
        ->check(CLI::ExistingFile);
    const auto store = [&](const std::string& setting) {
        const size_t equals = setting.find('=');
        if (equals == setting.npos) throw CLI::ValidationError("expected KEY=VALUE");
        options.store.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    };
    app.add_option("--store", "Stored setting to write before the start, as KEY=VALUE")->take_all()->each(store);
    // A returning player's profile, unless the command line stores one of its own. The driver makes the boosters
    // of those levels known once the game has read its configuration.
    const auto pass = [&options, store](int levels) {
        options.passed = levels;
        const bool profileGiven =
            std::ranges::any_of(options.store, [](const auto& kept) { return kept.first == "user_profile"; });
        if (levels > 0 && !profileGiven) store(R"(user_profile={"first_comics":true,"first_launch":true})");
        for (int level = 1; level <= levels; ++level) store(format(R"(level%i={"score":1000,"star":1})", level));
    };
    app.add_option_function<int>("--passed", pass, "Start from a save with that many levels passed");
    app.add_flag("--stop-on-error", run.stopOnError, "Stop at the first command that fails");
    // What a restart hands on.
    app.add_flag("--temporary-home", run.temporaryHome)->group("");
    app.add_flag("--backend-off", options.backendOff)->group("");
    app.add_flag("--failed", run.failed)->group("");
    app.add_option("--resume", run.resume)->group("");
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    CLI::App app("Plays Velmora from a script, on virtual time.", "velmora-drive");
    describeOptions(app, run);
    CLI11_PARSE(app, argc, argv);

    if (run.options.home.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "velmora-XXXXXX";
        run.temporaryHome = mkdtemp(pattern.data()) != nullptr;
        run.options.home = pattern;
    }
    // Libraries print to standard output too; the answers keep it for themselves.
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    try {
        play(run, answers);
    } catch (const DriveError& error) {
        logError("%s", error.what());
        run.failed = true;
    }
    if (run.temporaryHome) std::filesystem::remove_all(run.options.home);
    return run.failed || !reportedProblems().empty() ? EXIT_FAILURE : EXIT_SUCCESS;
}
