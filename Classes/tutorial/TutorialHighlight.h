#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

/// The dark overlay of the tutorial screens and the hints: a screen-sized canvas of translucent black in which hole
/// sprites, drawn with their erasing blend, cut bright holes. Holes are painted once per show, not per frame.
class TutorialHighlight final : public engine::Node {
public:
    /// A hole as it was cut: the hole sprite's name, its centre and its box in the world.
    struct Hole {
        std::string name;
        engine::Vec2 centre;
        engine::Rect box;
    };

    static TutorialHighlight* create();
    ~TutorialHighlight() override;

    /// Fills the whole canvas with black at alpha 0.6, closing every hole.
    void clearDarkness();
    /// Paints a sprite into the canvas as it stands now; anything that is no sprite changes nothing.
    void pokeHole(engine::Node* node);

    engine::RenderTexture* getRenderTexture() const { return renderTexture.get(); }
    /// The holes cut since the canvas was last cleared, in order.
    const std::vector<Hole>& getHoles() const { return holes; }

private:
    engine::RefPtr<engine::RenderTexture> renderTexture;
    std::vector<Hole> holes;
};
