#pragma once

class ComboData;

/// The combo part of a running event. It has no phases to fill, so it never counts.
class ActiveComboEventContent final {
public:
    bool checkCalculate() const { return false; }
    void addComboData(const ComboData* /*combos*/) {}

    bool instant = false;  ///< the introductory kind, which has no map of phases
};
