/*
 * Launches the game in the test's process on first use and feeds it scripts line by line, or hands
 * a script to a separate driver process through the shell. Both ways split scripts alike and turn
 * a failure into a DriveError. The driver is built from the options once, so they have to be
 * complete before the first command.
 */
#include "tests/support/GameTest.h"

#include <cstdio>

using namespace engine;

namespace {

// Splits at every semicolon, even one inside a JSON string, so no command may contain one.
std::string oneCommandALine(std::string_view script) {
    std::string lines(script);
    std::ranges::replace(lines, ';', '\n');
    return lines;
}

// A quote inside the text closes the quoted string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string shellWord(const std::string& text) { return " '" + join(split(text, '\''), "'\\''") + "'"; }

}  // namespace

GameTest::GameTest() {
    options.home = home.path();
    options.overlay = overlay.path();
}

void GameTest::TearDown() { EXPECT_THAT(reportedProblems(), testing::IsEmpty()); }

Driver& GameTest::game() {
    if (!driver) commands.emplace(driver.emplace(options));
    return *driver;
}

Json GameTest::run(std::string_view script) {
    game();
    Json answer;
    for (const std::string& line : split(oneCommandALine(script), '\n')) {
        // Blank lines and others that hold no command are skipped; a script of nothing else
        // returns a default Json.
        if (!Commands::isCommand(line)) continue;
        answer = commands->execute(line);
        if (!answer["ok"].asBool()) throw DriveError(line + ": " + answer["error"].asString());
    }
    return answer;
}

void GameTest::launchToMenu() {
    const bool hasProfile =
        std::ranges::any_of(options.store, [](const auto& entry) { return entry.first == "user_profile"; });
    if (!hasProfile) options.store.emplace_back("user_profile", R"({"first_comics":true,"first_launch":true})");
    game().untilScene("MainMenuScene");
}

std::vector<Json> GameTest::runElsewhere(std::string_view script, const Driver::Options& other) const {
    const TemporaryFolder folder;
    folder.write("script", oneCommandALine(script));
    // The driver program has to lie in the same folder as the running test binary, which Linux
    // names through this link.
    std::string command = shellWord(std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-drive"));
    command += format(" --stop-on-error --seed %u --size %.0fx%.0f --time %.0f", other.seed, other.size.width,
                      other.size.height, other.time);
    command += " --home" + shellWord(other.home);
    if (!other.overlay.empty()) command += " --overlay" + shellWord(other.overlay);
    if (other.offline) command += " --offline";
    if (other.backendOff) command += " --backend-off";
    if (!other.events.empty()) command += " --events" + shellWord(other.events);
    if (other.passed > 0) command += format(" --passed %i", other.passed);
    for (const auto& [key, value] : other.store) command += " --store" + shellWord(key + '=' + value);
    command += " <" + shellWord(folder.path() / "script") + " >" + shellWord(folder.path() / "answers");

    const int status = std::system(command.c_str());
    const std::string output = files().read((folder.path() / "answers").string()).value_or("");
    if (status != 0) throw DriveError("the other process failed:\n" + output);
    std::vector<Json> answers;
    for (const std::string& line : split(output, '\n')) {
        // Output lines that do not parse as JSON are dropped, so answers can be fewer than lines.
        if (auto answer = Json::parse(line)) answers.push_back(std::move(*answer));
    }
    return answers;
}

std::vector<std::string> GameTest::takeProblems() {
    // A copy, taken before the list is cleared, so TearDown no longer fails on these problems.
    auto problems = reportedProblems();
    clearReportedProblems();
    return problems;
}
