#pragma once

#include <string>

#include "engine/Engine.h"

/// What the screens that the player waits in front of are made of: a picture over the whole height and a line of text.
class WaitingScreen : public engine::Layer {
public:
    /// Empties a screen that will not be shown again, and frees the pictures that nothing else shows.
    void clear();

protected:
    /// A scene of that name around this layer.
    engine::Scene* wrapInScene(const std::string& name);

    engine::Sprite* addBackground(const std::string& picture);
    /// Centred, `y` above the bottom of the screen, in the game's white, outlined lettering.
    engine::Label* addLabel(const std::string& text, float fontSize, float y);
    void addLoadingLabel(float fontSize);
};
