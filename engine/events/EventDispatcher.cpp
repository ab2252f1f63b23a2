/*
 * Keeps listeners by event name and calls them synchronously. The map holds weak pointers, so an
 * entry lasts only while something outside, such as its Listener, owns it. Dispatch works on the
 * strong pointers from `activeEntries` and asks each entry again before its call.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/core/Immortal.h"
#include "engine/scene/Node.h"

namespace engine {

struct EventDispatcher::Entry : Subscription::Slot {
    Callback callback;
    int priority = 0;
    // Empty for a listener without a node; once set, a pointer that tests false silences the entry
    // instead of freeing it from the node's state.
    std::optional<WeakPtr<Node>> node;

    bool isListening() const { return active && (!node || (*node && !(*node)->isPaused())); }
};

Listener EventDispatcher::listen(std::string_view name, Callback callback, int priority) {
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->priority = priority;
    return add(name, std::move(entry));
}

Listener EventDispatcher::listen(std::string_view name, std::function<void()> callback, int priority) {
    return listen(name, Callback([callback = std::move(callback)](const Event&) { callback(); }), priority);
}

Listener EventDispatcher::listen(std::string_view name, Node* node, Callback callback) {
    // `priority` stays at the entry's 0, ahead of the other overloads' default of 1.
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    entry->node = node;
    return add(name, std::move(entry));
}

Listener EventDispatcher::add(std::string_view name, std::shared_ptr<Entry> entry) {
    auto& entries = listeners[std::string(name)];
    std::erase_if(entries, [](const auto& weak) { return weak.expired(); });
    insertByPriority(entries, entry);
    return Listener(std::move(entry));
}

void EventDispatcher::dispatch(std::string_view name, const Payload& payload) {
    const auto found = listeners.find(name);
    if (found == listeners.end()) return;
    for (const auto& entry : activeEntries(found->second)) {
        // Tested here because an earlier callback may have ended this entry or paused its node.
        if (entry->isListening()) entry->callback(payload);
    }
}

void EventDispatcher::removeAll(std::string_view name) {
    const auto found = listeners.find(name);
    if (found == listeners.end()) return;
    // A dispatch already running sees the cleared flag too.
    for (const auto& entry : activeEntries(found->second)) entry->active = false;
}

EventDispatcher& events() { return immortal<EventDispatcher>(); }

}  // namespace engine
