#pragma once

#include "shooter/field/ShooterGame.h"
#include "tests/support/GameTest.h"

/// The real game on a small level that the test draws, row by row:
///
///     open({"R R B . 9", "G3 7{\"params\":1}"}, R"({"mode": "resque", "condition": 1})");
///
/// A cell is "." or a colour (R B Y G P), a kind's number and further members as JSON, each of them optional.
class LevelTest : public GameTest {
protected:
    using Rows = std::vector<std::string>;

    /// A classic level of 20 shots without octopuses, unless `members` says otherwise.
    static std::string levelText(const Rows& rows, std::string_view members = "{}");
    /// Plays it as level 1, up to its first shot.
    ShooterGame& open(const Rows& rows, std::string_view members = "{}");
    static ShooterGame& field();
    static BallItem* ballAt(int col, int row) { return field().getBallFromField({col, row}); }
    /// Starts the level again in place, and waits for its first shot.
    void restart();

    /// Adds a shot of that colour in front of the others.
    void load(COLOR_BALLS color);
    /// Fires straight at a cell and returns while the shot is in the air.
    void release(Cell target);
    /// Loads, fires, and steps until the shot has ended; its bursts and falls have only just begun.
    void shootAt(Cell target, COLOR_BALLS color);

    /// Starts collecting the payloads of a custom event.
    const std::vector<engine::Payload>& record(const std::string& event);

private:
    std::map<std::string, std::vector<engine::Payload>> recorded;
    std::vector<engine::Listener> recorders;
};
