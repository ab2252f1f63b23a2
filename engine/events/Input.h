#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {

class Node;

/// The one finger, in world (design) coordinates.
struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 delta() const { return location - previousLocation; }
};

struct TouchHandlers {
    /// True claims the touch: only then do the other three follow.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    /// A claimed touch goes no further back.
    bool swallow = true;
};

enum class KeyCode { Back = 6 };

/// Touches and keys. Every listener belongs to a node and is asked in the order front to back, also when its node is
/// hidden; it is silent while the node is paused or off the stage.
class Input {
public:
    Listener listenTouch(Node* node, TouchHandlers handlers);
    /// Called when a key is released.
    Listener listenKey(Node* node, std::function<void(KeyCode)> released);
    /// Changes `TouchHandlers::swallow` for the touch that the calling `began` handler is about to claim.
    void swallowCurrentTouch(bool swallow) { swallowing = swallow; }

    /// Fed by the platform and the driver. `touchBegan` answers with the nodes that claimed the touch.
    std::vector<Node*> touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    void keyReleased(KeyCode key);

private:
    struct Entry;
    using Entries = std::vector<std::shared_ptr<Entry>>;

    Listener add(std::shared_ptr<Entry> entry);
    Entries frontToBack();
    void finishTouch(std::function<void(const Touch&)> TouchHandlers::*handler);

    std::vector<std::weak_ptr<Entry>> listeners;
    Entries claimants;
    Touch touch;
    bool swallowing = false;
};

Input& input();

}  // namespace engine
