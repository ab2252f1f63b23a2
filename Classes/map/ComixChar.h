#pragma once

#include <array>
#include <string>

#include "engine/Engine.h"
#include "map/ComicsReader.h"

/// One of the two places where a character of the comics stands and speaks. Whoever is silent steps back and dims.
class ComixChar final {
public:
    ComixChar() = default;
    ComixChar(engine::Sprite* picture, engine::Node* bubble);

    /// The file of a character's picture by the name that a chapter gives.
    static std::string picturePath(const std::string& picture);

    void hide();
    void rebuild(const ChapterStepData::Character& character);

private:
    void leave();
    std::array<engine::Node*, 2> nodes() const { return {picture, bubble}; }

    engine::RefPtr<engine::Sprite> picture;
    engine::RefPtr<engine::Node> bubble;
    std::string pictureName;
};
