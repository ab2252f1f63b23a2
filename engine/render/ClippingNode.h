#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where a stencil node is opaque, or, inverted, only where it is not. The stencil is placed
/// like a child but is not one.
class ClippingNode final : public Node {
public:
    ClippingNode(Node& stencil, bool inverted) : stencil(&stencil), inverted(inverted) {}

    static ClippingNode* create(Node& stencil, bool inverted = false);

    void visit(Renderer& renderer, const Affine& parentToWorld) override;

private:
    RefPtr<Node> stencil;
    bool inverted;
};

}  // namespace engine
