/*
 * Provides a minimal tutorial screen for tests: its layout is written into an overlay, loaded
 * through the common pattern, and its hole and hand are then moved onto a named node of the scene.
 * The layout's node names must match those looked up here.
 */
#include "tests/Classes/tutorial/ProbeTutor.h"

#include "tools/drive/Driver.h"

using namespace engine;

void ProbeTutor::writeLayout(TemporaryFolder& overlay) {
    overlay.write(std::string(kLayout) + ".layout", R"({"root": {"type": "node", "children": [
        {"type": "node", "name": "darkness", "children": [
            {"type": "sprite", "name": "hole", "image": "tutorial/hole.png", "blend": "erase", "size": [150, 150]}]},
        {"type": "panel", "name": "touch_panel", "touch": true},
        {"type": "image", "name": "text_panel", "image": "ui/card.png", "size": [520, 140], "pos": [384, 600],
         "children": [{"type": "text", "name": "lbl_text", "text": "lesson_ok", "size": [480, 100],
                       "pos": [260, 70]}]},
        {"type": "layout", "name": "cursore", "file": "tutorial/tutor_cursore"}]},
        "timeline": {"length": 1, "clips": {}}})");
}

void ProbeTutor::loadTutor() {
    ++loads;
    loadPattern(kLayout, "cursore");
    loaded = true;
}

void ProbeTutor::showTutor(Node* holder) {
    TutorialBase::showTutor(holder);
    playCursor("tap");
    const Node& node = Driver::requireNode(target);
    const Vec2 world = node.convertToWorldSpace(node.getContentSize().center());
    // The centre is kept in world space because the hand and the hole have different parents; the
    // hand's position needs converting into its own parent's space.
    pokeHoleAt(darkness->getChildByName("hole"), world);
    cursor->setPosition(cursor->getParent()->convertToNodeSpace(world));
}
