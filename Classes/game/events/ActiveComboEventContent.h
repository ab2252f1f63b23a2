#pragma once

#include <cstdint>

class ComboData;

/// The combo part of a running event. It has no phases to fill, so it never counts.
class ActiveComboEventContent final {
public:
    bool checkCalculate() const { return false; }
    void addComboData(const ComboData* /*combos*/) {}
    /// Seconds until the event ends; 0 while it has not started.
    int64_t getTimeLeftToComplete(int64_t /*now*/) const { return 0; }

    bool instant = false;  ///< the introductory kind, which has no map of phases
};
