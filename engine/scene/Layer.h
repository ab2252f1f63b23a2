#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node as large as the screen.
class Layer : public Node {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();

    /// A mark for touch listeners to consult; the layer itself takes no touches.
    bool isTouchEnabled() const { return touchEnabled; }
    void setTouchEnabled(bool enabled) { touchEnabled = enabled; }

private:
    bool touchEnabled = false;
};

}  // namespace engine
