#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A rectangle in the node's colour and opacity, neither of which reaches its children.
class LayerColor : public Layer {
public:
    /// As large as the screen.
    explicit LayerColor(Color4B color = {255, 255, 255, 255});

    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, const Size& size);

    void draw(Renderer& renderer, const Affine& toWorld) override;
};

}  // namespace engine
