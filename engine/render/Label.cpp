/*
 * Shows a string as textured quads, one for each character that has a glyph sheet, in two stages.
 * Changes to text, style or box go through layOut, which places the characters, sets the node's
 * content size and marks the quads as out of date by zeroing rasterSize. The quads are built in
 * draw, because only there is the scale on the display known, and they are kept until that scale
 * asks for another raster size or something zeroes it again.
 */
#include "engine/render/Label.h"

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Color4B opaque(Color3B color) { return {color.r, color.g, color.b, 255}; }

}  // namespace

Label::Label(std::string text, TextStyle style) : text(std::move(text)), style(std::move(style)) {
    setAnchorPoint({0.5f, 0.5f});
    layOut();
}

Label* Label::create(std::string text, TextStyle style) { return make<Label>(std::move(text), std::move(style)); }

Label* Label::createWithTTF(std::string text, std::string font, float fontSize) {
    return create(std::move(text), {.font = std::move(font), .fontSize = fontSize});
}

void Label::setString(std::string newText) {
    if (newText == text) return;
    text = std::move(newText);
    layOut();
}

void Label::setStyle(TextStyle newStyle) {
    style = std::move(newStyle);
    layOut();
}

void Label::enableOutline(Color3B color, float width) {
    style.outlineColor = color;
    style.outlineWidth = width;
    // An outline moves no character in the layout, so only the quads have to be built again.
    rasterSize = 0;
}

// Colour and offset are not part of the stored quads; draw reads them afresh, so nothing needs
// invalidating.
void Label::enableShadow(Color4B color, const Vec2& offset) {
    style.shadowColor = color;
    style.shadowOffset = offset;
}

void Label::setBox(const Size& newBox) {
    if (newBox == box) return;
    box = newBox;
    layOut();
}

Rect Label::getInkBox() const {
    // A character's width and its reach above and below the baseline, as parts of the font's size: near enough for
    // telling what the text covers without rasterising it.
    constexpr float kWidth = 0.6f;
    constexpr float kAscent = 0.8f;
    constexpr float kDescent = 0.25f;
    if (layout.characters.empty()) return {};
    const float size = layout.fontSize;
    Vec2 low = layout.characters.front().pen;
    Vec2 high = low;
    for (const auto& character : layout.characters) {
        low = {std::min(low.x, character.pen.x), std::min(low.y, character.pen.y)};
        high = {std::max(high.x, character.pen.x), std::max(high.y, character.pen.y)};
    }
    // One character with its pen at (0, 0) and size 20 gives the origin (0, -5), a width of 12 and
    // a height of 21. The extra width stands for the last character, whose pen is at its left.
    return {low.x, low.y - size * kDescent, high.x - low.x + size * kWidth,
            high.y - low.y + size * (kAscent + kDescent)};
}

void Label::layOut() {
    layout = TextLayout::of(text, style, box);
    setContentSize(layout.size);
    rasterSize = 0;
}

std::vector<Label::GlyphQuad> Label::quadsFor(float outlineWidth) const {
    Font& font = Font::get(style.font);
    // Glyph quads come in raster pixels and must return to the label's units: font size 20
    // rasterised at 40 gives 0.5 units per pixel.
    const float unitsPerPixel = layout.fontSize / static_cast<float>(rasterSize);
    // An outline shrinks along with its text.
    const float outlinePixels = outlineWidth / style.fontSize * static_cast<float>(rasterSize);
    // Width 2 on a style size of 40, rasterised at 20, makes 1 pixel. Thinner outlines are kept at
    // 1 pixel, since 0 asks for the plain glyph.
    const int outline = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlinePixels))) : 0;

    std::vector<GlyphQuad> quads;
    for (const auto& [code, pen] : layout.characters) {
        auto [sheet, quad] = GlyphAtlas::instance().get(font, code, rasterSize, outline);
        quad.area = {pen + quad.area.origin * unitsPerPixel, quad.area.size * unitsPerPixel};
        if (sheet) quads.push_back({sheet, quad});
    }
    return quads;
}

void Label::draw(Renderer& renderer, const Affine& toWorld) {
    if (!renderer.isRecording() || layout.characters.empty() || getDisplayedOpacity() == 0) return;
    // Glyphs and outlines can reach past the layout, so the view test allows one font size on each
    // side: 100 by 20 at size 20 is tested as 140 by 60.
    const Vec2 overhang(layout.fontSize, layout.fontSize);
    const Size reach(layout.size.width + 2 * overhang.x, layout.size.height + 2 * overhang.y);
    if (!renderer.isInView(reach, toWorld * Affine{.tx = -overhang.x, .ty = -overhang.y})) return;

    const int wantedSize = GlyphAtlas::rasterSizeFor(layout.fontSize * renderer.pixelsPerUnit(toWorld));
    if (rasterSize != wantedSize) {
        rasterSize = wantedSize;
        fillQuads = quadsFor(0);
        outlineQuads = style.outlineWidth > 0 ? quadsFor(style.outlineWidth) : std::vector<GlyphQuad>();
    }

    const auto drawLayer = [&](const std::vector<GlyphQuad>& glyphs, const Affine& placed, Color4B color) {
        const Color4B tint = tintOf(*this, color);
        for (const auto& [sheet, quad] : glyphs) renderer.addQuads(*this, placed, *sheet, {&quad, 1}, tint);
    };
    const Affine shadowPlace = toWorld * Affine{.tx = style.shadowOffset.x, .ty = style.shadowOffset.y};
    // With an outline the shadow takes the wider outlined shapes, or the outline would hide more
    // of it. The order is shadow, outline, fill, from back to front.
    drawLayer(outlineQuads.empty() ? fillQuads : outlineQuads, shadowPlace, style.shadowColor);
    drawLayer(outlineQuads, toWorld, opaque(style.outlineColor));
    drawLayer(fillQuads, toWorld, opaque(style.color));
}

}  // namespace engine
