// Transform, look and drawing. The tree is in NodeTree.cpp, actions and timers in NodeTime.cpp.
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
namespace {

// Multiplies two values as fractions of 255, rounded to nearest: 128 and 128 give (16384 + 127) /
// 255 = 64, and 255 leaves the other value unchanged.
uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

Node::Node() = default;

Node::~Node() {
    // Parts and children may be held elsewhere and live on, so their plain parent pointers must
    // not outlast this node.
    for (const auto& part : parts) part->parent = nullptr;
    for (const auto& child : children) child->parent = nullptr;
    if (physicsBody) physicsBody->attachTo(nullptr);
}

void Node::setPosition(Vec2 value) {
    nodePosition = value;
    transformDirty = true;
}

void Node::setScale(float x, float y) {
    nodeScale = {x, y};
    transformDirty = true;
}

void Node::setRotation(float degrees) {
    nodeRotation = degrees;
    transformDirty = true;
}

void Node::setAnchorPoint(Vec2 value) {
    nodeAnchor = value;
    transformDirty = true;
}

void Node::setContentSize(Size value) {
    nodeSize = value;
    transformDirty = true;
}

const Affine& Node::getNodeToParentTransform() const {
    if (transformDirty) {
        // With y pointing up, positive degrees turn clockwise, hence the minus. An unrotated node
        // needs no trigonometry.
        const Vec2 axis = nodeRotation == 0 ? Vec2(1, 0) : Vec2::forAngle(-toRadians(nodeRotation));
        toParent = {axis.x * nodeScale.x, axis.y * nodeScale.x, -axis.y * nodeScale.y, axis.x * nodeScale.y, 0, 0};
        // Places the content's corner so that the anchor lands on the position: at scale 2 without
        // rotation, an anchor 50 across and 20 up and a position of (100, 100) put the corner at
        // (0, 60).
        const Vec2 corner = nodePosition - toParent.applyToVector(getAnchorPointInPoints());
        toParent.tx = corner.x;
        toParent.ty = corner.y;
        transformDirty = false;
    }
    return toParent;
}

Affine Node::getNodeToWorldTransform() const {
    return parent ? parent->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

bool Node::isVisibleInTree() const { return nodeVisible && (!parent || parent->isVisibleInTree()); }

void Node::setOpacity(uint8_t value) {
    if (std::exchange(nodeOpacity, value) != value) updateDisplayedLook();
}

void Node::setColor(Color3B value) {
    if (std::exchange(nodeColor, value) != value) updateDisplayedLook();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity = enabled;
    // Parts are left out, as they inherit whatever this flag says.
    for (const auto& child : children) child->updateDisplayedLook();
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor = enabled;
    for (const auto& child : children) child->updateDisplayedLook();
}

void Node::updateDisplayedLook() {
    // The parent's displayed value already holds what its own ancestors hand down, so looking one
    // level up is enough. Without inheritance, 255 and white leave the node's own values as they
    // are.
    const uint8_t opacityAbove = parent && (isPart || parent->cascadeOpacity) ? parent->displayedOpacity : 255;
    const Color3B colorAbove = parent && (isPart || parent->cascadeColor) ? parent->displayedColor : kWhite;
    const uint8_t opacity = modulate(nodeOpacity, opacityAbove);
    const Color3B color{modulate(nodeColor.r, colorAbove.r), modulate(nodeColor.g, colorAbove.g),
                        modulate(nodeColor.b, colorAbove.b)};
    // Nodes below depend on the displayed values alone, so an unchanged result ends the walk here.
    if (opacity == displayedOpacity && color == displayedColor) return;
    displayedOpacity = opacity;
    displayedColor = color;
    for (const auto& part : parts) part->updateDisplayedLook();
    for (const auto& child : children) child->updateDisplayedLook();
}

void Node::setGlobalZOrder(float z) {
    globalZ = z;
    for (const auto& part : parts) part->setGlobalZOrder(z);
}

void Node::setCameraMask(uint16_t mask, bool applyToChildren) {
    cameraMask = mask;
    for (const auto& part : parts) part->setCameraMask(mask);
    if (!applyToChildren) return;
    for (const auto& child : children) child->setCameraMask(mask);
}

void Node::setPhysicsBody(PhysicsBody* value) {
    if (value == physicsBody) return;
    // Taking the body from its former node drops that node's reference, which may be the last one.
    const RefPtr<PhysicsBody> incoming = value;
    if (value && value->getNode()) value->getNode()->setPhysicsBody(nullptr);
    if (physicsBody) physicsBody->attachTo(nullptr);
    physicsBody = incoming;
    if (value) value->attachTo(this);
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    // Parts and children are reached through `visitContent`, so a hidden node hides them too.
    if (nodeVisible) visitContent(renderer, parentToWorld * getNodeToParentTransform());
}

void Node::visitContent(Renderer& renderer, const Affine& toWorld) {
    if (childrenUnsorted) sortChildren();
    for (const auto& part : parts) part->visit(renderer, toWorld);
    // By index: a visit may add to the tree.
    size_t next = 0;
    // Relies on the sort above: the first child at 0 or more ends this loop. Local z of -2, -1, 0
    // and 3 puts two children behind `draw` and two in front.
    for (; next < children.size() && children[next]->localZ < 0; ++next) children[next]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; next < children.size(); ++next) children[next]->visit(renderer, toWorld);
}

}  // namespace engine
