#pragma once

#include <string>

#include "engine/Engine.h"

class TutorialHighlight;

/// What the shooter's hints share: a layout over the level with the tutorial darkness below it, the hand, the
/// hidden hole sprites, a text and a touch panel over the whole screen whose tap clears the hints. Touches pass on
/// through it, so a hint never keeps the player from aiming. A hint keeps itself alive until `releaseTutor`.
class TipsBase : public engine::Node {
public:
    void releaseTutor();
    void clickOnClose();

    engine::Node* getLayout() const { return layout.get(); }
    TutorialHighlight* getHighlight() const { return highlight.get(); }

protected:
    void initNode(const std::string& layoutPath);
    /// Moves a node onto a point given in world space, in its parent's space.
    static void moveTo(engine::Node* node, engine::Vec2 world);
    /// Moves a hole onto a point given in world space and cuts it into the darkness.
    void pokeHoleAt(engine::Node* hole, engine::Vec2 world);
    engine::Node* hole(const std::string& name) const;

    engine::RefPtr<TipsBase> self;
    engine::RefPtr<engine::Node> layout;
    engine::RefPtr<TutorialHighlight> highlight;
    engine::Node* cursor = nullptr;
    engine::RefPtr<engine::Timeline> cursorTimeline;
    engine::Node* darkness = nullptr;
    engine::Node* textPanel = nullptr;
    engine::ui::Widget* touchPanel = nullptr;
    std::string layoutPath;
};
