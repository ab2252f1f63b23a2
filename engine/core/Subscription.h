#pragma once

#include "engine/core/Std.h"

namespace engine {

/// Owns a registration. Destroying, resetting or overwriting the handle ends it, also from inside its own callback.
class [[nodiscard]] Subscription {
public:
    /// What a dispatcher knows of a registration; dispatchers hold it weakly.
    struct Slot {
        virtual ~Slot() = default;
        bool active = true;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Slot> registered) : slot(std::move(registered)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            slot = std::move(other.slot);
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (slot) slot->active = false;
        slot.reset();
    }

    /// False once reset, and for a timer that has run out.
    explicit operator bool() const { return slot && slot->active; }

private:
    std::shared_ptr<Slot> slot;
};

using Listener = Subscription;
using Timer = Subscription;

}  // namespace engine
