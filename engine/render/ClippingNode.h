#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where a stencil node is opaque, or, inverted, only where it is not. The stencil is placed
/// like a child but is not one. A stencil pixel counts where its alpha reaches the threshold; at 1 or more the
/// stencil's pictures count whole, as rectangles, whatever they show.
class ClippingNode final : public Node {
public:
    ClippingNode(Node& stencil, bool inverted) : stencil(&stencil), inverted(inverted) {}

    static ClippingNode* create(Node& stencil, bool inverted = false);

    float getAlphaThreshold() const { return alphaThreshold; }
    void setAlphaThreshold(float value) { alphaThreshold = value; }

    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    RefPtr<Node> stencil;
    bool inverted;
    float alphaThreshold = 0.5f;
};

}  // namespace engine
