#pragma once

#include <cstdint>

#include "engine/Engine.h"

/// The time of a combo or reset part, on the backend's clock. Without a duration the end stays -1, which every time
/// that is known has passed.
struct PartClock {
    static int64_t now();

    /// Nothing while the server time is unknown; false then.
    bool begin();
    /// Reads the start of a stored part; the end follows from the duration.
    void restore(const engine::Json& json);
    int64_t timeLeft(int64_t at, bool started) const {
        if (at <= 0 || !started || duration < 0) return 0;
        return end - at;
    }
    bool isOver() const { return now() >= end; }
    /// The debug buttons' shortcut: the end comes in a few seconds.
    void endSoon();
    void clear() { duration = start = end = -1; }

    int64_t duration = -1;
    int64_t start = -1;
    int64_t end = -1;
};
