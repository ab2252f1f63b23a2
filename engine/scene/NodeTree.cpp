/*
 * Keeps the tree: who is whose child, in which order, and which nodes are running. Adding and
 * removing pass through adopt and removeChild, which enter or exit the child, and enter, exit and
 * cleanup spread down through onEnter, onExit and forPartsAndChildren. Parts live in a list of
 * their own, so lookups among the children do not find them. Changes of order only set
 * childrenUnsorted; the sort waits until walk needs it.
 */
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t count = 0;
    return ++count;
}

// Searches depth first, so a match deep inside the first child wins over a second child that bears
// the name itself.
Node* findBelow(const Node& node, std::string_view name) {
    for (const auto& child : node.getChildren()) {
        if (child->getName() == name) return child;
        if (Node* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// On a copy, and only for those still here: any of these calls may change the tree.
template <class Function>
void Node::forPartsAndChildren(Function function) {
    for (const auto& part : parts) function(*part);
    for (const auto& child : Children(children)) {
        if (child->parent == this) function(*child);
    }
}

void Node::addChild(Node* child) {
    if (!child || !ENGINE_CHECK(child != this)) return;
    // Leaves the old parent without cleanup, so the child's actions and timers survive the move.
    child->removeFromParent(false);
    child->arrival = nextArrival();
    // Comparing with the last child is enough, since a list not yet flagged is in order. After a
    // last child at 5, adding one at 3 sets the flag; adding another at 5 does not, as its later
    // arrival already puts it last.
    if (!children.empty() && children.back()->localZ > child->localZ) childrenUnsorted = true;
    children.emplace_back(child);
    adopt(child);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    // Set before the child is added, because addChild compares this value with the last sibling's.
    child->setLocalZOrder(localZOrder);
    addChild(child);
}

void Node::addChild(Node* child, int localZOrder, int childTag) {
    if (child) child->tag = childTag;
    addChild(child, localZOrder);
}

void Node::addPart(Node* part) {
    part->isPart = true;
    part->globalZ = globalZ;
    parts.emplace_back(part);
    adopt(part);
}

void Node::adopt(Node* child) {
    // The parent must be set first, as the displayed look and anything the child does on entering
    // may depend on it. Under a parent that is not running, the child enters later, when the
    // parent does.
    child->parent = this;
    child->updateDisplayedLook();
    if (running) child->enter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent != this) return;
    // Erasing the child below may drop the last reference to it, and its exit and cleanup run
    // before that.
    child->keepForFrame();
    child->exit();
    if (cleanup) child->cleanup();
    if (child->parent != this) return;  // its own exit has already moved it
    child->parent = nullptr;
    std::erase(children, child);
}

void Node::removeChildByName(std::string_view childName, bool cleanup) {
    removeChild(getChildByName(childName), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Loops over a copy, because removeChild erases from the list itself.
    for (const auto& child : Children(getChildren())) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent) parent->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    if (std::exchange(localZ, z) == z) return;
    // A new arrival number puts the node after siblings of equal order. With A and B both at 0,
    // moving A to 1 and back to 0 leaves A behind B in the list.
    arrival = nextArrival();
    if (parent) parent->childrenUnsorted = true;
}

void Node::sortChildren() {
    std::ranges::sort(children, {}, [](const auto& child) { return std::pair(child->localZ, child->arrival); });
    childrenUnsorted = false;
}

Scene* Node::getScene() const {
    // A node without a parent gets null, even if it is itself a Scene.
    if (!parent) return nullptr;
    return parent->parent ? parent->getScene() : dynamic_cast<Scene*>(parent);
}

Node* Node::getChildByTag(int childTag) const {
    const auto found = std::ranges::find(getChildren(), childTag, [](const auto& child) { return child->tag; });
    return found == getChildren().end() ? nullptr : found->get();
}

Node* Node::getChildByName(std::string_view childName) const {
    const auto found = std::ranges::find_if(getChildren(), [&](const auto& child) { return child->name == childName; });
    return found == getChildren().end() ? nullptr : found->get();
}

Node* Node::findNode(std::string_view path) const {
    const size_t slash = path.find('/');
    // Each step of the path may lie at any depth below the one before. For "a/b" the first "a"
    // found is final: if it has no "b" below it, the result is null, even if another "a" has one.
    Node* first = findBelow(*this, path.substr(0, slash));
    return first && slash != path.npos ? first->findNode(path.substr(slash + 1)) : first;
}

void Node::adoptStandIn(Node* standIn, std::string_view path) const {
    reportMissing("node", name + '/' + std::string(path));
    standIn->setName(std::string(path));
    // Stored apart from children and parts, so walk, enter and exit do not reach it.
    standIns.emplace_back(standIn);
}

void Node::walk(const std::function<void(Node&)>& visitor) {
    // Visits children of negative order, then the node, its parts, and the other children.
    // Children at -1, 0 and 2 give: -1, the node, its parts, 0, 2.
    if (childrenUnsorted) sortChildren();
    size_t next = 0;
    for (; next < children.size() && children[next]->localZ < 0; ++next) children[next]->walk(visitor);
    visitor(*this);
    for (const auto& part : parts) part->walk(visitor);
    for (; next < children.size(); ++next) children[next]->walk(visitor);
}

void Node::enter() {
    // running is set before onEnter, so a child added during onEnter is entered at once by adopt,
    // and a second enter on it does nothing.
    if (std::exchange(running, true)) return;
    paused = false;
    if (physicsBody) physicsBody->requestSync();
    onEnter();
}

void Node::exit() {
    if (!std::exchange(running, false)) return;
    paused = true;
    if (physicsBody) physicsBody->requestSync();
    onExit();
}

void Node::onEnter() {
    forPartsAndChildren([](Node& node) { node.enter(); });
}

void Node::onExit() {
    forPartsAndChildren([](Node& node) { node.exit(); });
}

void Node::cleanup() {
    // Actions that outlive removal stay, whereas the keyed timers are all dropped.
    stopAllActions();
    unscheduleAll();
    forPartsAndChildren([](Node& node) { node.cleanup(); });
}

}  // namespace engine
