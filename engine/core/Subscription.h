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

/// Forgets the ended registrations of a dispatcher's list and returns the others, held, so that callbacks may add and
/// end registrations while the dispatcher walks them.
template <class Entry>
std::vector<std::shared_ptr<Entry>> activeEntries(std::vector<std::weak_ptr<Entry>>& entries) {
    std::vector<std::shared_ptr<Entry>> active;
    active.reserve(entries.size());
    std::erase_if(entries, [&](const std::weak_ptr<Entry>& weak) {
        auto entry = weak.lock();
        if (!entry || !entry->active) return true;
        active.push_back(std::move(entry));
        return false;
    });
    return active;
}

/// Adds a registration behind all whose `priority` is not greater.
template <class Entry>
void insertByPriority(std::vector<std::weak_ptr<Entry>>& entries, const std::shared_ptr<Entry>& entry) {
    const auto before = std::find_if(entries.rbegin(), entries.rend(), [&](const std::weak_ptr<Entry>& weak) {
        const auto other = weak.lock();
        return other && other->priority <= entry->priority;
    });
    entries.insert(before.base(), entry);
}

}  // namespace engine
