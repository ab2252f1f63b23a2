#include "tutorial/PatternTutor.h"

using namespace engine;

void PatternTutor::loadTutor() {
    loadPattern(layoutPath, cursorName);
    // Only a screen that knows it is built tears itself down again, and with it its layout and its listeners.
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
