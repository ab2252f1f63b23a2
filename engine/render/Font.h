#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct _TTF_Font;

namespace engine {

/// A typeface. Its measures are fractions of the font size and the same on every display.
class Font {
public:
    /// The coverage of a glyph as premultiplied white, and where its top left corner is from the pen (y up).
    struct Bitmap {
        Image pixels;
        Vec2 corner;
    };

    /// A missing or damaged file is reported and gives a font whose glyphs are blank.
    static Font& get(const std::string& file);
    explicit Font(std::string fileBytes);

    float lineHeight() const { return lineSpacing; }
    /// From the middle of a line down to its baseline. Capitals end up centred, whatever room the face leaves above.
    float middleToBaseline() const { return capHeight / 2; }
    float advance(char32_t code);
    float kerning(char32_t before, char32_t after) const;

    /// With an outline width, the band of that reach on both sides of the glyph's edge. Sizes are in pixels.
    Bitmap rasterize(char32_t code, int size, int outlineWidth);

private:
    using Face = std::unique_ptr<_TTF_Font, void (*)(_TTF_Font*)>;

    Face open() const;

    std::string bytes;  // the faces read from it for as long as they live
    Face ruler;
    Face brush;
    float lineSpacing = 1;
    float capHeight = 0;
    std::map<char32_t, float> advances;
};

}  // namespace engine
