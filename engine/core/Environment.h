#pragma once

#include <atomic>

#include "engine/core/Std.h"

namespace engine {

/// What the game learns from the world besides input: the clock, the language and the network.
/// With the generators of Random.h it is all that can make two runs differ, and the driver pins all of it.
class Environment {
public:
    static Environment& get();

    /// Seconds since the epoch. Safe on any thread.
    int64_t now() const { return static_cast<int64_t>(preciseNow()); }
    double preciseNow() const;
    /// Leaves the wall clock: from here on, time moves only through `advanceClock`.
    void pinClock(double epochSeconds) { pinnedTime = epochSeconds; }
    /// Does nothing to the wall clock.
    void advanceClock(double seconds);

    /// Two lower-case letters.
    const std::string& languageCode() const { return language; }
    void setLanguageCode(std::string code) { language = std::move(code); }

    /// False makes every request fail without leaving the process.
    bool isOnline() const { return online; }
    void setOnline(bool value) { online = value; }

    Environment();

private:
    std::atomic<double> pinnedTime = -1;
    std::atomic<bool> online = true;
    std::string language;
};

}  // namespace engine
