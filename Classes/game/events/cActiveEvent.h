#pragma once

#include <cstdint>
#include <string>

/// The fair part of a running event: levels on a map of their own.
struct cFairEventContent {
    /// Seconds until the fair ends; 0 while it has not started.
    int64_t GetTimeLeftToComplete(int64_t /*now*/) const { return 0; }

    std::string mapPrefix;
};

/// A timed event that has started.
struct cActiveEvent {
    cFairEventContent* fair = nullptr;
};
