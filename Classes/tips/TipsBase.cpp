/*
 * Builds a hint from its layout and takes it down again. initNode looks up the nodes that the
 * placing helpers use later, so it has to run before them. The plain node pointers refer into the
 * layout's tree, which is why releaseTutor clears them along with it.
 */
#include "tips/TipsBase.h"

#include "shooter/field/ShooterGame.h"
#include "shooter/scene/ShooterScene.h"
#include "tutorial/TutorialBase.h"
#include "tutorial/TutorialHighlight.h"

using namespace engine;

namespace {

constexpr auto kCursorTimeline = "res/tutorial/tutor_cursore";

}  // namespace

void TipsBase::initNode(const std::string& path) {
    layoutPath = path;
    // This reference to itself keeps the hint alive, and releaseTutor has to drop it.
    self = this;
    highlight = TutorialHighlight::create();
    layout = loadLayoutOrEmpty(path);
    Timeline::runOn(layout, path);
    addChild(layout);

    cursor = layout->require("cursore");
    cursorTimeline = Timeline::runOn(cursor, kCursorTimeline);
    darkness = layout->require("darkness");
    // Hidden but still needed: hole() looks for the hole nodes among its children.
    darkness->setVisible(false);
    highlight->clearDarkness();
    layout->addChild(highlight, -1);
    textPanel = layout->require("text_panel");
    TutorialBase::localizeTextPanel(textPanel);

    touchPanel = layout->findNode<ui::Widget>("touch_panel");
    // A layout without a touch panel is reported, and the hint then shows without a tap to close
    // it.
    if (!ENGINE_CHECK(touchPanel)) return;
    touchPanel->setContentSize(director().getVisibleSize());
    touchPanel->setSwallowTouches(false);
    touchPanel->addClickEventListener([this](Ref*) { clickOnClose(); });
}

void TipsBase::releaseTutor() {
    if (highlight) highlight->removeFromParent(false);
    highlight = nullptr;
    if (layout) {
        layout->stopAllActions();
        layout->removeFromParent(false);
    }
    layout = nullptr;
    cursor = darkness = textPanel = nullptr;
    touchPanel = nullptr;
    cursorTimeline = nullptr;
    // Must stay last: this may drop the final reference and destroy the hint, so no member may be
    // used after it.
    self = nullptr;
}

void TipsBase::clickOnClose() {
    if (ShooterGame* game = ShooterScene::getShooterGame()) game->clearRayTrace();
}

void TipsBase::moveTo(Node* node, Vec2 world) {
    if (node && node->getParent()) node->setPosition(node->getParent()->convertToNodeSpace(world));
}

void TipsBase::pokeHoleAt(Node* holeNode, Vec2 world) {
    if (!holeNode) return;
    moveTo(holeNode, world);
    highlight->pokeHole(holeNode);
}

Node* TipsBase::hole(const std::string& name) const { return darkness ? darkness->getChildByName(name) : nullptr; }
