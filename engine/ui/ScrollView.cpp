/*
 * Scrolls a container inside a clipping panel. Touches on the view and on the widgets inside it
 * meet in `interceptTouch`, which turns them into drags, speed tracking and a coast. `motion`
 * holds the one timer in use, so tracking, coasting and `scrollTo` replace one another. Every
 * change of position passes through `moveContainer`, which keeps it in range and tells the
 * listener.
 */
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

// How far a finger may stray, in world units, and still mean a tap.
constexpr float kTapSlop = 12;
// Seconds over which the finger's speed is averaged, and in which a coast slows to 1/e.
constexpr float kVelocityMemory = 0.05f;
constexpr float kCoastTime = 0.4f;
constexpr float kRestSpeed = 12;
// A touch that catches a faster coast only stops it.
constexpr float kCatchSpeed = 250;

}  // namespace

ScrollView::ScrollView() : container(Node::create()) {
    container->setCascadeOpacityEnabled(true);
    addPart(container);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    // The size goes first, since the position below is clamped against it. With a view 100 high
    // and a container of 300, y becomes -200, which puts the top edges together.
    container->setContentSize(inner);
    setInnerContainerPosition({0, view.height - inner.height});
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    setInnerContainerSize(getInnerContainerSize());
}

Vec2 ScrollView::clamped(Vec2 position) const {
    const Size view = getContentSize();
    const Size inner = getInnerContainerSize();
    // With the same 100 and 300, y stays within -200 and 0: -250 gives -200, and 30 gives 0.
    return {std::min(std::max(position.x, view.width - inner.width), 0.0f),
            std::min(std::max(position.y, view.height - inner.height), 0.0f)};
}

void ScrollView::moveContainer(Vec2 position) {
    position = clamped(position);
    if (position == container->getPosition()) return;
    container->setPosition(position);
    if (const auto callback = movedCallback) callback();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    motion.reset();
    velocity = {};
    moveContainer(position);
}

void ScrollView::scrollTo(Vec2 position, float seconds) {
    velocity = {};
    const auto advance = [this, from = container->getPosition(), position, seconds, time = 0.0f](float dt) mutable {
        time += dt;
        // Tested before the division, so a duration of 0 ends on the first step.
        if (time >= seconds) return setInnerContainerPosition(position);
        moveContainer(lerp(from, clamped(position), time / seconds));
    };
    motion = scheduler().schedule({}, advance, this);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float travel = getInnerContainerSize().width - getContentSize().width;
    setInnerContainerPosition({-travel * percent / 100, container->getPositionY()});
}

// Widget offers a touch to its ancestors only, so one on the view itself is passed on here.
void ScrollView::onTouch(TouchEventType type, const Touch& touch) { interceptTouch(type, touch); }

bool ScrollView::interceptTouch(TouchEventType type, const Touch& touch) {
    if (!isTouchEnabled()) return false;
    if (type == TouchEventType::BEGAN) {
        // Reads the old motion and speed before the next lines replace them. Catching a fast coast
        // counts as a drag from the start, so that touch clicks nothing.
        dragging = motion && velocity.length() > kCatchSpeed;
        velocity = draggedThisStep = {};
        motion = scheduler().schedule(
            {}, [this](float dt) { trackVelocity(dt); }, this);
    } else if (type == TouchEventType::MOVED) {
        drag(touch);
    } else if (inertia && dragging) {
        motion = scheduler().schedule(
            {}, [this](float dt) { coast(dt); }, this);
    } else {
        motion.reset();
    }
    if (const auto callback = anyTouchCallback) callback(type);
    // Still true on release, which cancels the child's click; the next BEGAN sets it anew.
    return dragging;
}

void ScrollView::drag(const Touch& touch) {
    const bool started = !dragging && touch.location.distance(touch.startLocation) > kTapSlop;
    if (!dragging && !started) return;
    dragging = true;
    // The first step counts from where the finger came down, so the container makes up the
    // distance lost to the slop.
    const Vec2 from = started ? touch.startLocation : touch.previousLocation;
    const Vec2 moved = convertToNodeSpace(touch.location) - convertToNodeSpace(from);
    // The slop counts in any direction: a sideways swipe over a vertical list moves nothing, yet
    // still takes the touch.
    const Vec2 along = direction == Direction::Vertical ? Vec2(0, moved.y) : Vec2(moved.x, 0);
    draggedThisStep += along;
    moveContainer(container->getPosition() + along);
}

void ScrollView::trackVelocity(float dt) {
    // The older the speed, the less it weighs: at 60 steps a second, about 72% old and 28% new. A
    // finger that rests before release so loses its speed.
    velocity = lerp(std::exchange(draggedThisStep, {}) / dt, velocity, std::exp(-dt / kVelocityMemory));
}

void ScrollView::coast(float dt) {
    const Vec2 next = container->getPosition() + velocity * dt;
    velocity *= std::exp(-dt / kCoastTime);
    // Too slow, or past an edge: the call clamps the last step and drops the timer.
    if (velocity.length() < kRestSpeed || clamped(next) != next) return setInnerContainerPosition(next);
    moveContainer(next);
}

}  // namespace engine::ui
