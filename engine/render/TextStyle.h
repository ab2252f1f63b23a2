#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

/// How a text looks. Lengths are in design units.
struct TextStyle {
    std::string font = "fonts/Heavy.ttf";
    float fontSize = 24;
    Color3B color{255, 255, 255};
    Color3B outlineColor{0, 0, 0};
    float outlineWidth = 0;
    Color4B shadowColor{0, 0, 0, 0};  ///< transparent for no shadow
    Vec2 shadowOffset;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Center;
};

}  // namespace engine
