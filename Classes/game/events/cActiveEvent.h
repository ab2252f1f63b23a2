#pragma once

#include <string>

/// The fair part of a running event: levels on a map of their own.
struct cFairEventContent {
    std::string mapPrefix;
};

/// A timed event that has started.
struct cActiveEvent {
    cFairEventContent* fair = nullptr;
};
