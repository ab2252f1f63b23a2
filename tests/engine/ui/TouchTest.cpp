/*
 * Sends touches at screen points and checks which widgets answer, in what order, and how a list
 * scrolls under a finger. Widgets made by the fixture write their name into one shared list when
 * clicked, so a test reads the whole outcome from that list. Drags advance the game between moves,
 * because scrolling on after release depends on how the finger moved over time. The smallest touch
 * size is a setting for the whole widget class, and the tests that change it set it back at their
 * end.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Touches : public EngineTest {
protected:
    // Makes a widget of 100 by 100 centred on the position, so the default one covers 50 to 150
    // both ways.
    template <class T = ui::Button>
    T* addWidget(Node* parent, const std::string& name, Vec2 position = {100, 100}) {
        T* widget = T::create();
        widget->setContentSize({100, 100});
        widget->setPosition(position);
        // The name is captured by value, since the argument may be a temporary that is gone when
        // the click comes.
        widget->addClickEventListener([this, name](Ref*) { clicks.push_back(name); });
        parent->addChild(widget);
        return widget;
    }

    // A window 400 high onto content 4000 high. At the bottom the inner position is 0, and
    // dragging down makes it negative.
    ui::ScrollView* addList() {
        auto* list = add(ui::ScrollView::create());
        list->setContentSize({400, 400});
        list->setInnerContainerSize({400, 4000});
        list->jumpToBottom();
        return list;
    }

    // Leaves the finger down, so the caller decides when and where to lift it. A step after each
    // move gives the drag a speed. From (200, 300) with ten moves of -20 it ends at (200, 100).
    static void swipe(Vec2 from, Vec2 perStep, int count) {
        input().touchBegan(from);
        for (int i = 1; i <= count; ++i) {
            input().touchMoved(from + perStep * static_cast<float>(i));
            steps(1);
        }
    }

    // Names in the order of the clicks, with repeats.
    std::vector<std::string> clicks;
};

}  // namespace

// With equal orders the widget added later is in front. A higher local order brings the other
// forward, and then a lower global order puts it behind again, so global order outranks local.
TEST_F(Touches, TheFrontmostWidgetTakesTheTapByLocalThenGlobalZ) {
    Node* back = addWidget(scene, "back");
    addWidget(scene, "front");
    tap({100, 100});
    back->setLocalZOrder(1);
    tap({100, 100});
    back->setGlobalZOrder(-1);
    tap({100, 100});
    EXPECT_THAT(clicks, ElementsAre("front", "back", "front"));
}

TEST_F(Touches, HiddenPlainNodesHearTouchesButWidgetsBelowThemDoNot) {
    Node* hidden = add(Node::create());
    hidden->setVisible(false);
    addWidget(hidden, "button");
    // Returning true claims the touch. The listener sits on the hidden node itself, while the
    // button is a widget beneath it and must stay silent.
    const Listener listener = input().listenTouch(hidden, {.began = [&](const Touch&) {
                                                      clicks.emplace_back("plain");
                                                      return true;
                                                  }});
    tap({100, 100});
    EXPECT_THAT(clicks, ElementsAre("plain"));
}

TEST_F(Touches, AReleaseOutsideIsNoClick) {
    addWidget(scene, "button");
    input().touchBegan({100, 100});
    // The button ends at x = 150, so this release is well outside although the press was on it.
    input().touchEnded({300, 100});
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(Touches, ADisabledButtonTakesNoTapAndShadesItsTitle) {
    auto* button = addWidget(scene, "button");
    button->setTitleText("Disconnect");
    button->setEnabled(false);
    tap({100, 100});
    EXPECT_THAT(clicks, ElementsAre());
    // Besides taking no tap, the disabled button must darken its title, and enabling it must
    // restore plain white.
    EXPECT_LT(button->getTitleLabel()->getColor().r, 200);
    button->setEnabled(true);
    EXPECT_EQ(button->getTitleLabel()->getColor(), kWhite);
}

TEST_F(Touches, ACheckBoxHasToggledWhenItsListenerRunsAndMayRemoveItselfThere) {
    const WeakPtr<ui::CheckBox> box = addWidget<ui::CheckBox>(scene, "box");
    steps(1);
    bool selected = false;
    // The state is read after the removal, so the box must live until its listener has returned,
    // even though the scene held the last reference. One step later it has to be gone.
    box->addClickEventListener([&](Ref*) {
        box->removeFromParent();
        selected = box->isSelected();
    });
    tap({100, 100});
    steps(1);
    EXPECT_TRUE(selected);
    EXPECT_FALSE(box);
}

TEST_F(Touches, ADragThatStartsOnAChildScrollsCoastsAndNeverClicks) {
    ui::ScrollView* list = addList();
    addWidget(list, "item", {200, 300});
    // Stands at 550 to 650, above the 400 units that the list shows, so the tap on it must not get
    // through.
    addWidget(list, "clipped", {200, 600});
    tap({200, 600});
    tap({200, 300});
    swipe({200, 300}, {0, -20}, 10);
    input().touchEnded({200, 100});
    // Ten moves of 20 units, followed exactly by the content. The two taps before have not shifted
    // it.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -200);

    wait(3);
    const float rest = list->getInnerContainerPosition().y;
    // Coasting has carried the list well beyond the 200 units of the drag. It must then come to a
    // full stop, as the second reading shows.
    EXPECT_LT(rest, -500);
    wait(1);
    EXPECT_EQ(list->getInnerContainerPosition().y, rest);
    EXPECT_THAT(clicks, ElementsAre("item"));
}

TEST_F(Touches, AListStopsAtItsEdgeAndDoesNotCoastAfterTheFingerHasRested) {
    ui::ScrollView* list = addList();
    // The list is already at its bottom, so this upward drag has nowhere to go and the position
    // ends at 0.
    swipe({200, 100}, {0, 20}, 10);
    input().touchEnded({200, 300});
    wait(1);
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);

    swipe({200, 300}, {0, -20}, 10);
    // The finger rests half a second before it lifts. The speed of the earlier drag must be
    // forgotten by then, or the list would run past -200.
    wait(0.5f);
    input().touchEnded({200, 100});
    wait(1);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -200, 0.1f);
}

// The small button takes 60 to 140 both ways, so (139, 139) hits and (141, 100) misses. The wide
// one keeps its own 400 to 600 across and grows in height alone. A widget without a size gets no
// touch area.
TEST_F(Touches, ASmallWidgetTakesTouchesOverTheSmallestTouchSizeAroundItsCentre) {
    ui::Widget::setSmallestTouchSize({80, 80});
    ui::Button* small = addWidget(scene, "small", {100, 100});
    small->setContentSize({40, 20});
    ui::Button* scaled = addWidget(scene, "scaled", {300, 100});
    scaled->setScale(0.5f);  // 50 wide on the screen, so 160 of its own units take touches
    addWidget(scene, "large", {500, 100})->setContentSize({200, 30});
    addWidget(scene, "empty", {700, 100})->setContentSize({});
    for (const Vec2 point : {Vec2(139, 139), Vec2(61, 61), Vec2(141, 100), Vec2(100, 59), Vec2(339, 61), Vec2(345, 100),
                             Vec2(401, 100), Vec2(599, 139), Vec2(601, 100), Vec2(700, 100)}) {
        tap(point);
    }
    EXPECT_THAT(clicks, ElementsAre("small", "small", "scaled", "large", "large"));
    // Only where it takes touches changes, not its size or what it draws.
    EXPECT_EQ(small->getContentSize(), Size(40, 20));
    // In the widget's own units: (40 - 80) / 2 = -20 across and (20 - 80) / 2 = -30 up, so the
    // area stays centred.
    EXPECT_EQ(small->getTouchArea(), Rect(-20, -30, 80, 80));
    ui::Widget::setSmallestTouchSize({});
}

TEST_F(Touches, BeyondWhatItDrawsAWidgetGivesWayToANeighbourThatDrawsThere) {
    ui::Widget::setSmallestTouchSize({80, 80});
    Node* slot = add(Node::create());
    addWidget(slot, "button", {100, 100});                          // 50 to 150 both ways
    addWidget(slot, "badge", {150, 70})->setContentSize({30, 30});  // drawn 135 to 165, takes 110 to 190
    // At (115, 100) the badge would take the touch by its enlarged area, but the button draws
    // there and wins. At (140, 70) both draw and the badge is in front. The last two points lie
    // outside the button, so the badge has them to itself.
    for (const Vec2 point : {Vec2(115, 100), Vec2(140, 70), Vec2(175, 100), Vec2(150, 40)}) tap(point);
    EXPECT_THAT(clicks, ElementsAre("button", "badge", "badge", "badge"));
    ui::Widget::setSmallestTouchSize({});
}
