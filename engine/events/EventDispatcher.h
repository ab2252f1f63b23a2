#pragma once

#include "engine/core/Payload.h"
#include "engine/core/Subscription.h"

namespace engine {

class Node;

/// A custom event as its listeners see it: the payload it was sent with.
using Event = Payload;

/// Named custom events. Dispatch is synchronous and may nest. Listeners run by ascending priority, ties in order of
/// registration; one removed during a dispatch is not called, one added waits for the next.
class EventDispatcher {
public:
    using Callback = std::function<void(const Event&)>;

    Listener listen(std::string_view name, Callback callback, int priority = 1);
    Listener listen(std::string_view name, std::function<void()> callback, int priority = 1);
    /// A scene-graph listener: it has priority 0 and is silent while the node is paused or off the stage.
    Listener listen(std::string_view name, Node* node, Callback callback);

    void dispatch(std::string_view name, const Payload& payload = {});

    /// Ends every listener of that name, whoever holds it.
    void removeAll(std::string_view name);

private:
    struct Entry;
    Listener add(std::string_view name, std::shared_ptr<Entry> entry);

    std::map<std::string, std::vector<std::weak_ptr<Entry>>, std::less<>> listeners;
};

EventDispatcher& events();

}  // namespace engine
