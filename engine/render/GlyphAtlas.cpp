/*
 * Packs glyphs into a square texture as they are asked for, in rows filled from left to right, and
 * remembers where each one went. When no further row fits, a new texture is begun and all
 * remembered places are forgotten.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Immortal.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

constexpr int kSheetSide = 1024;
// Transparent pixels around each glyph, for its edge to fade into.
constexpr int kMargin = 1;

constexpr std::array kRasterSizes{12, 17, 24, 34, 48, 68, 96, 136, 192};
// Glyphs land between pixels. Drawn somewhat larger and shrunk, they are equally sharp wherever they land.
constexpr float kOversampling = 1.35f;

}  // namespace

GlyphAtlas& GlyphAtlas::instance() { return immortal<GlyphAtlas>(); }

int GlyphAtlas::rasterSizeFor(float pixels) {
    // Relies on the sizes ascending. 20 pixels ask for 27 and get 34; beyond about 142 pixels the
    // largest size has to do.
    const auto size = std::ranges::find_if(kRasterSizes, [&](int step) { return step >= pixels * kOversampling; });
    return size == kRasterSizes.end() ? kRasterSizes.back() : *size;
}

GlyphAtlas::Glyph GlyphAtlas::get(Font& font, char32_t code, int size, int outlineWidth) {
    const std::tuple key(&font, code, size, outlineWidth);
    if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    const Font::Bitmap bitmap = font.rasterize(code, size, outlineWidth);
    const Glyph glyph = add(bitmap.pixels, bitmap.corner);
    // Stored only after add, which may clear the map. Blank glyphs are stored as well.
    return glyphs[key] = glyph;
}

GlyphAtlas::Glyph GlyphAtlas::add(const Image& pixels, Vec2 corner) {
    const int width = pixels.width + 2 * kMargin;
    const int height = pixels.height + 2 * kMargin;
    // A glyph of more than 1022 pixels on a side stays blank.
    if (pixels.pixels.empty() || std::max(width, height) > kSheetSide) return {};

    if (shelfX + width > kSheetSide) {
        shelfX = 0;
        shelfY += std::exchange(shelfHeight, 0);
    }
    // Must come before the paste, as it resets the shelf position.
    if (!sheet || shelfY + height > kSheetSide) startSheet();
    sheet->paste(pixels, shelfX + kMargin, shelfY + kMargin);

    const Size size(width, height);
    // The quad includes the margin: 5 by 7 pixels of ink with corner (2, 10) cover x 1 to 8 and y
    // 2 to 11.
    const Quad quad{{{corner.x - kMargin, corner.y + kMargin - size.height}, size},
                    {Vec2(shelfX, shelfY) / kSheetSide, size / kSheetSide}};
    shelfX += width;
    shelfHeight = std::max(shelfHeight, height);
    return {sheet, quad};
}

void GlyphAtlas::startSheet() {
    sheet = make<Texture>(Image::filled(kSheetSide, kSheetSide, {0, 0, 0, 0}), Texture::Use::Editable);
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
}

}  // namespace engine
