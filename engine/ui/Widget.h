#pragma once

#include "engine/events/Input.h"
#include "engine/scene/Node.h"

namespace engine::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

/// A node that can be touched within its content rectangle, or a larger area around it (`getTouchArea`). It takes no
/// touches while it or an ancestor is hidden or disabled, or outside an ancestor that clips. A release outside, or
/// after an enclosing list was dragged, cancels.
class Widget : public Node {
public:
    using ClickCallback = std::function<void(Ref* sender)>;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType)>;

    static Widget* create() { return make<Widget>(); }
    Widget();

    bool isTouchEnabled() const { return static_cast<bool>(touchListener); }
    void setTouchEnabled(bool value);
    void setSwallowTouches(bool value) { swallow = value; }
    bool isEnabled() const { return enabled; }
    /// Also sets the brightness to match.
    void setEnabled(bool value);
    /// Only the look: a widget that is not bright shows its disabled picture.
    bool isBright() const { return bright; }
    void setBright(bool value);
    /// A finger is down on it and a release would click.
    bool isHighlighted() const { return highlighted; }

    /// A widget has one listener of each kind; a new one replaces it.
    void addClickEventListener(ClickCallback callback) { clickCallback = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { touchCallback = std::move(callback); }
    bool hasClickListener() const { return static_cast<bool>(clickCallback); }

    /// The touch that the listeners are being told about.
    const Touch& getTouch() const { return lastTouch; }
    bool hitTest(Vec2 worldPoint) const;
    /// Where it takes touches, in its own space: its content rectangle, grown about its centre to the smallest touch
    /// size where it is drawn smaller. What is drawn does not change, and where a sibling widget draws itself, the
    /// grown part gives way to it.
    Rect getTouchArea() const;
    /// In world units, for every widget with a size; none at first.
    static void setSmallestTouchSize(Size size);

    /// Sizes the widget for good: a picture or text loaded later is fitted to this size.
    void setContentSize(Size value) override;

protected:
    void onExit() override;
    /// Takes the size of the widget's picture or text, unless it was given one.
    void adoptNaturalSize(Size natural);
    bool hasCustomSize() const { return customSize; }

    virtual void onSizeChanged() {}
    virtual void onLookChanged() {}
    /// The widget's own reaction to its touch, before any listener hears of it.
    virtual void onTouch(TouchEventType /*type*/, const Touch& /*touch*/) {}
    /// The same for a touch on any widget below it. True takes the touch away: it can no longer become a click.
    virtual bool interceptTouch(TouchEventType /*type*/, const Touch& /*touch*/) { return false; }
    virtual bool clipsTouches() const { return false; }

private:
    bool accepts(Vec2 worldPoint) const;
    /// Takes touches and draws itself there.
    bool drawnAt(Vec2 worldPoint) const;
    void handleTouch(TouchEventType type, const Touch& touch);
    void setHighlighted(bool value);

    Listener touchListener;
    ClickCallback clickCallback;
    TouchCallback touchCallback;
    Touch lastTouch;
    bool enabled = true;
    bool bright = true;
    bool highlighted = false;
    bool swallow = true;
    bool customSize = false;
    bool touchTaken = false;
};

}  // namespace engine::ui
