#pragma once

#include <cstdint>

#include "engine/Engine.h"

/// Server seconds moved by seconds that come from the server's data, which may lie anywhere in 64 bits: a result
/// beyond either end stops there instead of wrapping round.
int64_t addSeconds(int64_t time, int64_t seconds);
/// How far `later` lies after `earlier`, held at the ends of 64 bits in the same way.
int64_t secondsBetween(int64_t later, int64_t earlier);

/// The time of an event's part, on the backend's clock. Without a duration the end stays where it was: -1 for a combo
/// or reset part, which every time that is known has passed, and 0 for a fair, whose timer then never runs out.
struct PartClock {
    static int64_t now();

    /// Nothing while the server time is unknown; false then.
    bool begin();
    /// Reads the start of a stored part; the end follows from the duration.
    void restore(const engine::Json& json);
    int64_t timeLeft(int64_t at, bool started) const {
        if (at <= 0 || !started || duration < 0) return 0;
        return secondsBetween(end, at);
    }
    bool isOver() const { return now() >= end; }
    /// The debug buttons' shortcut: the end comes in a few seconds.
    void endSoon();
    void clear() { duration = start = end = -1; }

    int64_t duration = -1;
    int64_t start = -1;
    int64_t end = -1;
};
