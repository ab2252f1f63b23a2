/*
 * Turns the bytes of a font file into size-independent measures and glyph bitmaps, through two
 * SDL_ttf faces opened on the same bytes. One face keeps a fixed size and answers the measures;
 * the other is resized and outlined anew by each rasterize call. The two are apart so that
 * rasterising cannot disturb measuring.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

// The library measures in whole pixels; at this size that is fine enough.
constexpr int kRulerSize = 1000;

/// Cuts away the transparent border.
Font::Bitmap trimmed(const Image& image, Vec2 corner) {
    // The bounds start inside out, so an image without ink still has left >= right. Right and
    // bottom are exclusive: ink in columns 3 to 5 gives left 3, right 6 and width 3.
    int left = image.width, right = 0, top = image.height, bottom = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    if (left >= right) return {};

    Image ink = Image::filled(right - left, bottom - top, {});
    for (int y = 0; y < ink.height; ++y) std::copy_n(&image.at(left, top + y), ink.width, &ink.at(0, y));
    ink.premultiply();
    // y runs up here but down in the image, so cutting rows off the top lowers the corner: (-1,
    // 20) less 2 columns and 5 rows is (1, 15).
    return {std::move(ink), corner + Vec2(left, -top)};
}

}  // namespace

Font& Font::get(const std::string& file) {
    auto& fonts = immortal<std::map<std::string, std::unique_ptr<Font>>>();
    // With the prefix cut off, "res/a.ttf" and "a.ttf" share one font. A failed load is kept too,
    // and so reported once.
    std::unique_ptr<Font>& font = fonts[file.starts_with("res/") ? file.substr(4) : file];
    if (!font) {
        font = std::make_unique<Font>(files().read(file).value_or(""));
        if (!font->ruler) reportMissing("font", file);
    }
    return *font;
}

// bytes is declared before the faces, so it is filled before open() reads it and outlives them.
Font::Font(std::string fileBytes) : bytes(std::move(fileBytes)), ruler(open()), brush(open()) {
    if (!ruler) return;
    int top = 0;
    TTF_GlyphMetrics32(ruler.get(), U'H', nullptr, nullptr, nullptr, &top, nullptr);
    capHeight = static_cast<float>(top) / kRulerSize;
    lineSpacing = static_cast<float>(TTF_FontLineSkip(ruler.get())) / kRulerSize;
}

Font::Face Font::open() const {
    Face face(nullptr, TTF_CloseFont);
    if (bytes.empty() || (!TTF_WasInit() && TTF_Init() != 0)) return face;
    // SDL_TRUE hands over the reader, not the bytes it reads.
    face.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE, kRulerSize));
    if (face) TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
    return face;
}

float Font::advance(char32_t code) {
    // A new entry starts at 0, which stands when there is no ruler.
    const auto [entry, isNew] = advances.try_emplace(code);
    if (isNew && ruler) {
        int pixels = 0;
        TTF_GlyphMetrics32(ruler.get(), code, nullptr, nullptr, nullptr, nullptr, &pixels);
        entry->second = static_cast<float>(pixels) / kRulerSize;
    }
    return entry->second;
}

float Font::kerning(char32_t before, char32_t after) const {
    return ruler ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(ruler.get(), before, after)) / kRulerSize : 0;
}

Font::Bitmap Font::rasterize(char32_t code, int size, int outlineWidth) {
    if (!brush) return {};
    // The outline comes off first, so that the metrics are those of the bare glyph; its width is
    // then added by hand. With left -3, top 40, ascent 36 and outline 2, the corner is (-5, 42).
    TTF_SetFontOutline(brush.get(), 0);
    TTF_SetFontSize(brush.get(), size);
    int left = 0, top = 0;
    TTF_GlyphMetrics32(brush.get(), code, &left, nullptr, nullptr, &top, nullptr);
    // The library draws a line of one character, widened for whatever sticks out of it and for the outline.
    const Vec2 corner(std::min(left, 0) - outlineWidth, std::max(top, TTF_FontAscent(brush.get())) + outlineWidth);

    TTF_SetFontOutline(brush.get(), outlineWidth);
    const std::optional<Image> line =
        Image::takeFrom(TTF_RenderGlyph32_Blended(brush.get(), code, {255, 255, 255, 255}));
    return line ? trimmed(*line, corner) : Bitmap();
}

}  // namespace engine
