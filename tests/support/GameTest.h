#pragma once

#include <gmock/gmock.h>

#include "tests/support/TemporaryFolder.h"
#include "tools/drive/Commands.h"

/// The whole game in the test's process. Set `options` and write to `overlay` first; the first use of `game()` or
/// `run` launches it. A logged assertion or missing item fails the test, unless the test takes it with `takeProblems`.
///
///     overlay.write("levels/001.json", level);
///     EXPECT_EQ(run("level 1; shoot 90; state")["level"]["shotsLeft"].asInt(), 19);
class GameTest : public testing::Test {
protected:
    GameTest();
    void TearDown() override;

    Driver& game();
    /// Runs driver commands, separated by ";" or new lines, and gives the last answer. A failure ends the test.
    engine::Json run(std::string_view script);
    /// Launches as a player who has been here before, unless `options` give a profile, and waits for the main menu.
    void launchToMenu();

    /// Plays a script in a process of its own, on `options` and so on the same folder: an earlier launch, or another
    /// device with another `home`. Gives every answer; a failure ends the test.
    std::vector<engine::Json> runElsewhere(std::string_view script, const Driver::Options& otherOptions) const;
    std::vector<engine::Json> runEarlierLaunch(std::string_view script) const { return runElsewhere(script, options); }

    static std::vector<std::string> takeProblems();

    TemporaryFolder home;
    TemporaryFolder overlay;
    Driver::Options options;

private:
    std::optional<Driver> driver;
    std::optional<Commands> commands;
};
