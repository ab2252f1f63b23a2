#pragma once

#include <map>
#include <tuple>

#include "engine/render/DrawList.h"

namespace engine {

class Font;

/// The sheet that holds the glyphs of all fonts, sizes and outlines, so that any texts can share a draw call.
/// A full sheet is simply left behind; it lives on for as long as a label still shows glyphs of it.
class GlyphAtlas {
public:
    struct Glyph {
        RefPtr<Texture> sheet;  ///< null for a glyph without ink
        Quad quad;              ///< in pixels from the pen
    };

    static GlyphAtlas& instance();

    /// The size at which to rasterise text that shows so many pixels high. There are few such sizes, so that a text
    /// that grows or pulses does not fill the sheet.
    static int rasterSizeFor(float pixels);

    Glyph get(Font& font, char32_t code, int size, int outlineWidth);

private:
    Glyph add(const Image& pixels, Vec2 corner);
    void startSheet();

    std::map<std::tuple<const Font*, char32_t, int, int>, Glyph> glyphs;
    RefPtr<Texture> sheet;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

}  // namespace engine
