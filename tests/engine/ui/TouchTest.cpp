#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Touches : public EngineTest {
protected:
    template <class T = ui::Button>
    T* addWidget(Node* parent, const std::string& name, Vec2 position = {100, 100}) {
        T* widget = T::create();
        widget->setContentSize({100, 100});
        widget->setPosition(position);
        widget->addClickEventListener([this, name](Ref*) { clicks.push_back(name); });
        parent->addChild(widget);
        return widget;
    }

    ui::ScrollView* addList() {
        auto* list = add(ui::ScrollView::create());
        list->setContentSize({400, 400});
        list->setInnerContainerSize({400, 4000});
        list->jumpToBottom();
        return list;
    }

    static void swipe(Vec2 from, Vec2 perStep, int count) {
        input().touchBegan(from);
        for (int i = 1; i <= count; ++i) {
            input().touchMoved(from + perStep * static_cast<float>(i));
            steps(1);
        }
    }

    std::vector<std::string> clicks;
};

}  // namespace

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
    input().touchEnded({300, 100});
    EXPECT_THAT(clicks, ElementsAre());
}

TEST_F(Touches, ACheckBoxHasToggledWhenItsListenerRunsAndMayRemoveItselfThere) {
    const WeakPtr<ui::CheckBox> box = addWidget<ui::CheckBox>(scene, "box");
    steps(1);
    bool selected = false;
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
    addWidget(list, "clipped", {200, 600});
    tap({200, 600});
    tap({200, 300});
    swipe({200, 300}, {0, -20}, 10);
    input().touchEnded({200, 100});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -200);

    wait(3);
    const float rest = list->getInnerContainerPosition().y;
    EXPECT_LT(rest, -500);
    wait(1);
    EXPECT_EQ(list->getInnerContainerPosition().y, rest);
    EXPECT_THAT(clicks, ElementsAre("item"));
}

TEST_F(Touches, AListStopsAtItsEdgeAndDoesNotCoastAfterTheFingerHasRested) {
    ui::ScrollView* list = addList();
    swipe({200, 100}, {0, 20}, 10);
    input().touchEnded({200, 300});
    wait(1);
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);

    swipe({200, 300}, {0, -20}, 10);
    wait(0.5f);
    input().touchEnded({200, 100});
    wait(1);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -200, 0.1f);
}
