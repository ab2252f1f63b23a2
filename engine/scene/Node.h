#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Payload.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class PhysicsBody;
class Renderer;
class Scene;

/// An element of the scene tree: a transform, children, and the actions and timers that move it.
///
/// Children are placed from the parent's lower-left corner; the anchor is the point of the content that sits at the
/// position and that scale and rotation turn about. A node is *running* while it is in the running scene, and its
/// actions, timers and listeners stand still otherwise. Clean-up ends actions and timers, not listeners.
/// A removed node lives to the end of the frame, so it may remove itself in any callback.
class Node : public Ref {
public:
    using Children = std::vector<RefPtr<Node>>;
    static constexpr int kNoTag = -1;

    static Node* create() { return make<Node>(); }
    Node();
    Node(const Node&) = delete;
    ~Node() override;

    // Identity
    const std::string& getName() const { return name; }
    void setName(std::string value) { name = std::move(value); }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    const Payload& getUserData() const { return userData; }
    void setUserData(Payload value) { userData = std::move(value); }

    // Transform
    Vec2 getPosition() const { return nodePosition; }
    float getPositionX() const { return nodePosition.x; }
    float getPositionY() const { return nodePosition.y; }
    void setPosition(Vec2 value);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, nodePosition.y}); }
    void setPositionY(float y) { setPosition({nodePosition.x, y}); }
    float getScale() const { return nodeScale.x; }
    float getScaleX() const { return nodeScale.x; }
    float getScaleY() const { return nodeScale.y; }
    void setScale(float x, float y);
    void setScale(float value) { setScale(value, value); }
    void setScaleX(float x) { setScale(x, nodeScale.y); }
    void setScaleY(float y) { setScale(nodeScale.x, y); }
    float getRotation() const { return nodeRotation; }
    void setRotation(float degrees);
    Vec2 getAnchorPoint() const { return nodeAnchor; }
    Vec2 getAnchorPointInPoints() const { return {nodeAnchor.x * nodeSize.width, nodeAnchor.y * nodeSize.height}; }
    void setAnchorPoint(Vec2 value);
    Size getContentSize() const { return nodeSize; }
    virtual void setContentSize(Size value);

    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    /// Where the anchor is in the world.
    Vec2 getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }
    /// The content in the parent's space.
    Rect getBoundingBox() const { return getNodeToParentTransform().apply(Rect({}, nodeSize)); }

    // Look
    bool isVisible() const { return nodeVisible; }
    virtual void setVisible(bool value) { nodeVisible = value; }
    /// Whether the node and all its ancestors are visible.
    bool isVisibleInTree() const;
    uint8_t getOpacity() const { return nodeOpacity; }
    void setOpacity(uint8_t value);
    Color3B getColor() const { return nodeColor; }
    void setColor(Color3B value);
    /// The node's own value times what its parent hands down.
    uint8_t getDisplayedOpacity() const { return displayedOpacity; }
    Color3B getDisplayedColor() const { return displayedColor; }
    /// Whether children inherit. Off for nodes made in code; widgets and the nodes of layouts hand down opacity.
    void setCascadeOpacityEnabled(bool enabled);
    void setCascadeColorEnabled(bool enabled);
    int getLocalZOrder() const { return localZ; }
    void setLocalZOrder(int z);
    /// Orders drawing and touches across the whole scene. Children do not inherit it.
    float getGlobalZOrder() const { return globalZ; }
    void setGlobalZOrder(float z);
    uint16_t getCameraMask() const { return cameraMask; }
    void setCameraMask(uint16_t mask, bool applyToChildren = true);

    // Tree
    /// A child that already has a parent moves here without clean-up. Null is ignored.
    virtual void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int childTag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int childTag, bool cleanup = true) { removeChild(getChildByTag(childTag), cleanup); }
    void removeChildByName(std::string_view childName, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent; }
    Scene* getScene() const;
    /// In drawing order once the node has been visited. Copy the list before a loop that changes it.
    virtual const Children& getChildren() const { return children; }
    size_t getChildrenCount() const { return getChildren().size(); }
    Node* getChildByTag(int childTag) const;
    Node* getChildByName(std::string_view childName) const;
    /// The first node of that name anywhere below, depth first; "a/b" is the first "b" below the first "a".
    Node* findNode(std::string_view path) const;

    /// The same look-ups with a type: null when missing or of another class.
    template <class T>
    T* getChildByName(std::string_view childName) const {
        return dynamic_cast<T*>(getChildByName(childName));
    }
    template <class T>
    T* getChildByTag(int childTag) const {
        return dynamic_cast<T*>(getChildByTag(childTag));
    }
    template <class T>
    T* findNode(std::string_view path) const {
        return dynamic_cast<T*>(findNode(path));
    }
    /// `findNode` for a node that the layout must hold. Never null: a missing one is reported and replaced by a
    /// detached stand-in, so that damaged data cannot crash the caller.
    template <class T = Node>
    T* require(std::string_view path) const {
        if (T* found = findNode<T>(path)) return found;
        T* standIn = make<T>();
        adoptStandIn(standIn, path);
        return standIn;
    }

    // Life on the stage. Overrides call the base.
    bool isRunning() const { return running; }
    /// Brings the node and its children on or off the stage. Repeating either is harmless.
    void enter();
    void exit();
    /// Ends the actions and timers of the node and its children.
    virtual void cleanup();
    /// Affects this node only, not its children.
    void pause() { paused = true; }
    void resume() { paused = false; }
    bool isPaused() const { return paused; }

    // Actions
    Action* runAction(Action* action);
    Action* runAction(Action* action, int actionTag);
    void stopAction(Action* action);
    void stopAllActions();
    /// Stops every action with that tag.
    void stopActionByTag(int actionTag);
    Action* getActionByTag(int actionTag) const;
    size_t getNumberOfRunningActions() const { return actions.size(); }
    /// Removal with clean-up that spares the action now being stepped and keeps the node until that action is done.
    void removeFromWithinAction();

    // Timers. Scheduling a key again replaces its timer.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate() { updateTimer.reset(); }
    virtual void update(float /*dt*/) {}
    void schedule(std::string_view key, const Scheduler::Timing& timing, Scheduler::Callback callback);
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAll();

    // Physics. The body takes part while the node runs in a scene with a physics world.
    PhysicsBody* getPhysicsBody() const { return physicsBody; }
    void setPhysicsBody(PhysicsBody* value);

    // Drawing. Every visible node is visited on every step, whether or not the step is drawn.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*toWorld*/) {}
    /// Calls `visitor` for the node, its parts and its descendants, back to front by local z, hidden ones included.
    void walk(const std::function<void(Node&)>& visitor);

protected:
    /// Called once per `enter` and `exit`; the base passes it on to the children.
    virtual void onEnter();
    virtual void onExit();
    /// What `visit` does for a visible node: parts, children behind, `draw`, children in front.
    void visitContent(Renderer& renderer, const Affine& toWorld);
    /// A part is a piece of the node's own look, such as a button's picture. It is drawn first, follows the node's
    /// colour, opacity and global z, and is not among the children.
    void addPart(Node* part);

private:
    friend class Scheduler;

    void stepAction(Action* action, float dt);
    void adopt(Node* child);
    void dropActionsIf(const std::function<bool(const Action&)>& condition);
    void sortChildren();
    void updateDisplayedLook();
    void adoptStandIn(Node* standIn, std::string_view path) const;
    template <class Function>
    void forPartsAndChildren(Function function);

    Vec2 nodePosition;
    Vec2 nodeScale{1, 1};
    Vec2 nodeAnchor;
    Size nodeSize;
    float nodeRotation = 0;
    mutable Affine toParent;
    mutable bool transformDirty = true;

    bool nodeVisible = true;
    bool cascadeOpacity = false;
    bool cascadeColor = false;
    bool isPart = false;
    bool running = false;
    bool paused = true;
    bool childrenUnsorted = false;
    bool listedAsAnimated = false;
    uint8_t nodeOpacity = 255;
    uint8_t displayedOpacity = 255;
    Color3B nodeColor;
    Color3B displayedColor;
    uint16_t cameraMask = 1;
    int localZ = 0;
    float globalZ = 0;
    uint64_t arrival = 0;
    int tag = kNoTag;

    Node* parent = nullptr;
    Children children;
    Children parts;
    mutable Children standIns;
    std::string name;
    Payload userData;
    std::vector<RefPtr<Action>> actions;
    Action* steppingAction = nullptr;
    RefPtr<Node> lingering;  // the node itself, while an action outlives its removal
    Timer updateTimer;
    std::vector<std::pair<std::string, Timer>> timers;
    RefPtr<PhysicsBody> physicsBody;
};

}  // namespace engine
