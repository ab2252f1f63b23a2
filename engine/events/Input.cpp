/*
 * Routes one touch and key releases to listeners tied to nodes of the running scene. Both kinds
 * share one list of weak pointers, and `frontToBack` orders it anew for each touch start and key.
 * Entries whose `began` returns true become claimants, which alone receive the moves and the end
 * or cancellation.
 */
#include "engine/events/Input.h"

#include "engine/core/Immortal.h"
#include "engine/scene/Director.h"

namespace engine {

// Only `touch` or `key` is filled, so a handler is tested for being empty before it is called.
struct Input::Entry : Subscription::Slot {
    WeakPtr<Node> node;
    TouchHandlers touch;
    std::function<void(KeyCode)> key;

    bool isListening() const { return active && node && !node->isPaused(); }
};

Listener Input::listenTouch(Node* node, TouchHandlers handlers) {
    auto entry = std::make_shared<Entry>();
    entry->node = node;
    entry->touch = std::move(handlers);
    return add(std::move(entry));
}

Listener Input::listenKey(Node* node, std::function<void(KeyCode)> released) {
    auto entry = std::make_shared<Entry>();
    entry->node = node;
    entry->key = std::move(released);
    return add(std::move(entry));
}

Listener Input::add(std::shared_ptr<Entry> entry) {
    // Pruning only when the list is about to grow keeps adding cheap.
    if (listeners.size() == listeners.capacity()) activeEntries(listeners);
    listeners.push_back(entry);
    return Listener(std::move(entry));
}

// Each node's entries go in reversed, so that reversing the whole list restores their order: a1,
// a2 on node A and b1 on a later node B are gathered as a2, a1, b1 and end as b1, a1, a2. The
// stable sort then puts higher global z first and keeps this order among equals. Nodes that the
// walk does not reach drop out.
Input::Entries Input::frontToBack() {
    std::unordered_map<const Node*, Entries> byNode;
    for (auto& entry : activeEntries(listeners)) {
        if (entry->isListening()) byNode[entry->node].push_back(std::move(entry));
    }
    Entries ordered;
    if (Scene* scene = director().getRunningScene()) {
        scene->walk([&](Node& node) {
            const auto found = byNode.find(&node);
            if (found != byNode.end()) ordered.insert(ordered.end(), found->second.rbegin(), found->second.rend());
        });
    }
    std::ranges::reverse(ordered);
    std::ranges::stable_sort(ordered, std::greater(), [](const auto& entry) { return entry->node->getGlobalZOrder(); });
    return ordered;
}

std::vector<Node*> Input::touchBegan(Vec2 location) {
    // Earlier claimants are cancelled while `touch` still holds their positions.
    touchCancelled();
    touch = {location, location, location};
    std::vector<Node*> claimed;
    for (const auto& entry : frontToBack()) {
        if (!entry->touch.began || !entry->isListening()) continue;
        // Set before the call, so that `swallowCurrentTouch` inside `began` can override it.
        swallowing = entry->touch.swallow;
        if (!entry->touch.began(touch)) continue;
        claimants.push_back(entry);
        claimed.push_back(entry->node);
        if (swallowing) break;
    }
    return claimed;
}

void Input::touchMoved(Vec2 location) {
    touch.previousLocation = std::exchange(touch.location, location);
    // A copy, because a handler may start or finish a touch and so change `claimants`.
    for (const auto& entry : Entries(claimants)) {
        if (entry->isListening() && entry->touch.moved) entry->touch.moved(touch);
    }
}

void Input::touchEnded(Vec2 location) {
    touch.previousLocation = std::exchange(touch.location, location);
    finishTouch(&TouchHandlers::ended);
}

void Input::touchCancelled() { finishTouch(&TouchHandlers::cancelled); }

void Input::finishTouch(std::function<void(const Touch&)> TouchHandlers::*handler) {
    // Emptied before the handlers run, so a nested finish cannot notify the same claimants twice.
    for (const auto& entry : std::exchange(claimants, {})) {
        if (entry->isListening() && entry->touch.*handler) (entry->touch.*handler)(touch);
    }
}

void Input::keyReleased(KeyCode key) {
    for (const auto& entry : frontToBack()) {
        if (entry->key && entry->isListening()) entry->key(key);
    }
}

Input& input() { return immortal<Input>(); }

}  // namespace engine
