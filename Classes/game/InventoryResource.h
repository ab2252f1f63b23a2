#pragma once

#include <cstdint>
#include <limits>

/// One slot of the inventory: an amount between two bounds.
struct InventoryResource {
    /// Adds within the bounds and returns what they cut off (negative when the bottom did).
    int64_t add(int delta);
    /// Takes any value, because a save may hold more than the top; the next `add` clamps it.
    void setAmount(int value);
    void resetDefault();

    bool available = false;  ///< the player has been introduced to the resource
    int amount = 0;
    int bottom = 0;
    int top = std::numeric_limits<int>::max();
    int64_t timer = 0;  ///< lives only: seconds until the next one
};
