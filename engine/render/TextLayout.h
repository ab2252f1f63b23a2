#pragma once

#include <string_view>
#include <vector>

#include "engine/render/TextStyle.h"

namespace engine {

/// Where the characters of a text go. It does not depend on the display, so a text breaks alike on every screen.
struct TextLayout {
    struct Character {
        char32_t code;
        Vec2 pen;  ///< on the baseline, from the lower left corner
    };

    static TextLayout of(std::string_view text, const TextStyle& style, const Size& box);

    std::vector<Character> characters;  ///< blanks left out
    Size size;
    float fontSize = 0;  ///< after shrinking
    int lineCount = 0;
    bool overflows = false;
};

}  // namespace engine
