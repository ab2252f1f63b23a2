/*
 * Measures what a node and its descendants draw, as one upright box in world space. addDrawn walks
 * down the tree, multiplying transforms, and unites each node's ownDrawing into the box. Parts are
 * not walked, so a button counts by its own size and not by its title.
 */
#include "engine/ui/DrawnBox.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

/// What the node itself draws, in its own space; empty when nothing. A text's label draws its characters.
Rect ownDrawing(const Node& node) {
    // Only this node's drawing is left out; addDrawn still goes on to its children, whereas an
    // invisible node ends its whole branch.
    if (node.getDisplayedOpacity() == 0) return {};
    if (const auto* label = dynamic_cast<const Label*>(&node)) return label->getInkBox();
    if (const auto* text = dynamic_cast<const ui::Text*>(&node)) {
        const Label& label = *text->getLabel();
        // The ink box is in the label's space, so the label's transform brings it into the text's.
        return label.getNodeToParentTransform().apply(label.getInkBox());
    }
    const Size size = node.getContentSize();
    if (size.width <= 0 || size.height <= 0) return {};
    if (dynamic_cast<const Sprite*>(&node) || dynamic_cast<const ui::ImageView*>(&node) ||
        dynamic_cast<const ui::Button*>(&node))
        return {{}, size};
    return {};
}

void addDrawn(const Node& node, const Affine& parentToWorld, Rect& box) {
    if (!node.isVisible()) return;
    const Affine toWorld = parentToWorld * node.getNodeToParentTransform();
    if (const Rect drawn = ownDrawing(node); drawn.size.width > 0 && drawn.size.height > 0)
        box = unite(box, toWorld.apply(drawn));
    for (const auto& child : node.getChildren()) addDrawn(*child, toWorld, box);
}

}  // namespace

Rect unite(const Rect& a, const Rect& b) {
    // Empty means no extent either way; a flat box with some width still counts. Uniting 10 by 10
    // boxes at (0, 0) and (20, 5) gives 30 by 15 at (0, 0).
    if (a.size.width <= 0 && a.size.height <= 0) return b;
    if (b.size.width <= 0 && b.size.height <= 0) return a;
    const float left = std::min(a.minX(), b.minX());
    const float bottom = std::min(a.minY(), b.minY());
    return {left, bottom, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom};
}

Rect drawnBox(const Node& node) {
    Rect box;
    const Node* parent = node.getParent();
    // Starts from the parent's transform because addDrawn applies the node's own. Whether an
    // ancestor is visible is not looked at.
    addDrawn(node, parent ? parent->getNodeToWorldTransform() : Affine(), box);
    return box;
}

}  // namespace engine
