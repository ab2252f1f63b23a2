#include "tutorial/PatternTutor.h"

using namespace engine;

void PatternTutor::loadTutor() {
    loadPattern(layoutPath, cursorName);
    // Last, as every screen's load: a hide then tears the screen down, its listeners included, and a show builds it
    // anew.
    loaded = true;
}

Node* PatternTutor::hole(const std::string& holeName) const {
    Node* found = darkness ? darkness->getChildByName(holeName) : nullptr;
    if (!found) reportMissing("node", layoutPath + ":" + holeName);
    return found;
}

void PatternTutor::moveTo(Node* node, Vec2 world, Vec2 shift) {
    if (node && node->getParent()) node->setPosition(node->getParent()->convertToNodeSpace(world) + shift);
}
