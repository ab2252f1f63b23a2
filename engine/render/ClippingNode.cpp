/*
 * Draws its children between pushing and popping a clip; an invisible node returns before the
 * push, so the two stay paired.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node& stencil, bool inverted) { return make<ClippingNode>(stencil, inverted); }

void ClippingNode::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (!isVisible()) return;
    const Affine toWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClip(*stencil, toWorld, inverted, alphaThreshold);
    visitContent(renderer, toWorld);
    renderer.popClip();
}

}  // namespace engine
