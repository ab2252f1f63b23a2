/*
 * Changes a slot's amount and leaves its bounds alone; the sum is formed in 64 bits so that it
 * cannot overflow before the clamp.
 */
#include "game/InventoryResource.h"

#include "engine/Engine.h"

int64_t InventoryResource::add(int delta) {
    const int64_t wanted = int64_t{amount} + delta;
    amount = static_cast<int>(std::clamp<int64_t>(wanted, bottom, top));
    // With 4 of 5 lives, adding 3 stores 5 and returns 2.
    return wanted - amount;
}

void InventoryResource::setAmount(int value) {
    ENGINE_CHECK(value >= bottom && value <= top);
    amount = value;
}

void InventoryResource::resetDefault() {
    amount = 0;
    available = false;
    timer = 0;
}
