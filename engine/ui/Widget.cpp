/*
 * Turns raw touches into highlights, touch events and clicks. `accepts` decides at the start
 * whether a touch belongs to the widget; from then on `handleTouch` offers each step to the
 * ancestors, then to the widget's own `onTouch`, then to the listeners. Sizes follow a similar
 * split: one given from outside sticks, while a natural one from a picture or text yields to it.
 */
#include "engine/ui/Widget.h"

namespace engine::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

void Widget::setTouchEnabled(bool value) {
    if (value == isTouchEnabled()) return;
    if (!value) {
        touchListener.reset();
        // With the listener gone no release will arrive to clear the highlight.
        setHighlighted(false);
        return;
    }
    const auto began = [this](const Touch& touch) {
        if (!accepts(touch.location)) return false;
        // Read at each start, so a change of `swallow` holds from the next touch.
        input().swallowCurrentTouch(swallow);
        handleTouch(TouchEventType::BEGAN, touch);
        return true;
    };
    const auto handler = [this](TouchEventType type) {
        return [this, type](const Touch& touch) { handleTouch(type, touch); };
    };
    touchListener = input().listenTouch(this, {began, handler(TouchEventType::MOVED), handler(TouchEventType::ENDED),
                                               handler(TouchEventType::CANCELED)});
}

void Widget::setEnabled(bool value) {
    // The touch listener stays. A widget disabled under the finger gets CANCELED in place of
    // ENDED.
    enabled = value;
    setBright(value);
}

void Widget::setBright(bool value) {
    if (std::exchange(bright, value) != value) onLookChanged();
}

void Widget::setHighlighted(bool value) {
    if (std::exchange(highlighted, value) != value) onLookChanged();
}

void Widget::setContentSize(Size value) {
    customSize = true;
    Node::setContentSize(value);
    onSizeChanged();
}

void Widget::adoptNaturalSize(Size natural) {
    if (!customSize) Node::setContentSize(natural);
    // Runs even if the size was kept, since the new content must still be fitted into it.
    onSizeChanged();
}

void Widget::onExit() {
    setHighlighted(false);
    Node::onExit();
}

namespace {
Size smallestTouchSize;
}

void Widget::setSmallestTouchSize(Size size) { smallestTouchSize = size; }

Rect Widget::getTouchArea() const {
    const Size content = getContentSize();
    const Affine toWorld = getNodeToWorldTransform();
    // Lengths of the transformed unit axes, so rotation does not affect the scale.
    const float scaleX = std::hypot(toWorld.a, toWorld.b);
    const float scaleY = std::hypot(toWorld.c, toWorld.d);
    if (content.width <= 0 || scaleX <= 0 || scaleY <= 0) return {{}, content};
    // The minimum is in world units and is divided by the scale to get local ones. A 20 by 20
    // widget at scale 0.5 with a minimum of 40 gets 40 / 0.5 = 80 a side, from (-30, -30) to (50,
    // 50).
    const Size size(std::max(content.width, smallestTouchSize.width / scaleX),
                    std::max(content.height, smallestTouchSize.height / scaleY));
    return {content.center() - Vec2(size.width, size.height) / 2, size};
}

bool Widget::hitTest(Vec2 worldPoint) const {
    const Rect area = getTouchArea();
    return getNodeToWorldTransform().scale() > 0 && getContentSize().width > 0 &&
           area.contains(convertToNodeSpace(worldPoint));
}

bool Widget::drawnAt(Vec2 worldPoint) const {
    // Tests the plain content rectangle, not the grown area, so two small neighbours do not push
    // each other out by their margins.
    return isTouchEnabled() && enabled && isVisible() &&
           Rect({}, getContentSize()).contains(convertToNodeSpace(worldPoint));
}

bool Widget::accepts(Vec2 worldPoint) const {
    // Starts at the widget itself, so its own visibility and enabled state are checked here too.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && (!widget->enabled || (widget->clipsTouches() && !widget->hitTest(worldPoint)))) return false;
    }
    if (!hitTest(worldPoint)) return false;
    if (Rect({}, getContentSize()).contains(convertToNodeSpace(worldPoint)) || !getParent()) return true;
    // Beyond what it draws, a widget gives way to a neighbour that draws there, such as the button under a badge.
    return std::ranges::none_of(getParent()->getChildren(), [&](const Node* sibling) {
        const auto* widget = dynamic_cast<const Widget*>(sibling);
        return widget && widget != this && widget->drawnAt(worldPoint);
    });
}

void Widget::handleTouch(TouchEventType type, const Touch& touch) {
    // Comes first, as a listener may remove this widget while the code after it still uses its
    // members.
    keepForFrame();
    lastTouch = touch;
    // Reset only at the start: once an ancestor has taken the touch, it stays taken until the next
    // one.
    if (type == TouchEventType::BEGAN) touchTaken = false;
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* ancestor = dynamic_cast<Widget*>(node);
        // No early exit: every widget above hears of the touch, even after one has taken it.
        if (ancestor && ancestor->interceptTouch(type, touch)) touchTaken = true;
    }

    const bool onTarget = !touchTaken && enabled && hitTest(touch.location);
    // Changed only after the ancestors were told, so they hear the real ENDED and a list can start
    // to coast.
    if (type == TouchEventType::ENDED && !onTarget) type = TouchEventType::CANCELED;
    // Goes out when the finger slides off and comes back when it returns, unless the touch was
    // taken.
    setHighlighted(onTarget && (type == TouchEventType::BEGAN || type == TouchEventType::MOVED));

    onTouch(type, touch);
    // Through copies, since a listener may replace itself.
    if (const TouchCallback callback = touchCallback) callback(this, type);
    if (type != TouchEventType::ENDED) return;
    if (const ClickCallback callback = clickCallback) callback(this);
}

}  // namespace engine::ui
