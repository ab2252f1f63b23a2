#pragma once

/// The prompt to rate the game. It is never due.
class WindowRateGame final {
public:
    static bool checkRateGameNeeded() { return false; }
};
