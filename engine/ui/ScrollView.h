#pragma once

#include "engine/ui/Layout.h"

namespace engine::ui {

/// A window onto a larger container that follows the finger and coasts after it, up to its edges.
/// Children added to the view go into the container. A drag that starts on a child never clicks that child.
class ScrollView : public Layout {
public:
    enum class Direction { Vertical, Horizontal };

    static ScrollView* create() { return make<ScrollView>(); }
    ScrollView();

    using Layout::addChild;
    void addChild(Node* child) override { container->addChild(child); }
    void removeChild(Node* child, bool cleanup = true) override { container->removeChild(child, cleanup); }
    const Children& getChildren() const override { return container->getChildren(); }

    Direction getDirection() const { return direction; }
    void setDirection(Direction value) { direction = value; }
    void setInertiaScrollEnabled(bool value) { inertia = value; }

    Node* getInnerContainer() const { return container; }
    Size getInnerContainerSize() const { return container->getContentSize(); }
    /// The container is never smaller than the view. A new size shows its top left corner.
    void setInnerContainerSize(Size size);
    /// The container's lower-left corner in the view: from view size - container size up to 0 on each axis.
    Vec2 getInnerContainerPosition() const { return container->getPosition(); }
    /// Kept within that range. Stops any coasting.
    void setInnerContainerPosition(Vec2 position);
    /// The same at an even pace.
    void scrollTo(Vec2 position, float seconds);
    void jumpToBottom() { setInnerContainerPosition({container->getPositionX(), 0}); }
    void jumpToLeft() { setInnerContainerPosition({0, container->getPositionY()}); }
    void jumpToPercentHorizontal(float percent);

    /// Called after every move of the container.
    void onContainerMoved(std::function<void()> callback) { movedCallback = std::move(callback); }
    /// Hears of every touch in the view, those on its children included.
    void onAnyTouch(std::function<void(TouchEventType)> callback) { anyTouchCallback = std::move(callback); }

protected:
    void onSizeChanged() override;
    void onTouch(TouchEventType type, const Touch& touch) override;
    bool interceptTouch(TouchEventType type, const Touch& touch) override;

private:
    Vec2 clamped(Vec2 position) const;
    void moveContainer(Vec2 position);
    void drag(const Touch& touch);
    void trackVelocity(float dt);
    void coast(float dt);

    Node* container;
    Direction direction = Direction::Vertical;
    bool inertia = true;
    bool dragging = false;
    Vec2 velocity;
    Vec2 draggedThisStep;
    Timer motion;
    std::function<void()> movedCallback;
    std::function<void(TouchEventType)> anyTouchCallback;
};

}  // namespace engine::ui
