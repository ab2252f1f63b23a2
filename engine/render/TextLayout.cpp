#include "engine/render/TextLayout.h"

#include <bit>

#include "engine/render/Font.h"

namespace engine {
namespace {

constexpr float kShrinkStep = 0.96f;
constexpr float kSmallestShare = 0.5f;
constexpr char32_t kReplacement = U'?';

using Line = std::u32string_view;

/// Bytes that are not UTF-8 become question marks.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string codes;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        const int length = std::countl_one(lead);
        char32_t code = lead & (0xFF >> length);
        int read = 1;
        for (; read < length && i < text.size() && (text[i] & 0xC0) == 0x80; ++read)
            code = code << 6 | (text[i++] & 0x3F);
        const bool valid = length == 0 || (length >= 2 && length <= 4 && read == length);
        if (code != U'\r') codes += valid ? code : kReplacement;
    }
    return codes;
}

/// Calls `visit(code, x)` for each character and returns the line's width, all as fractions of the font size.
template <class Visitor>
float runPen(Font& font, Line line, Visitor visit) {
    float x = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0) x += font.kerning(line[i - 1], line[i]);
        visit(line[i], x);
        x += font.advance(line[i]);
    }
    return x;
}

float widthOf(Font& font, Line line) {
    return runPen(font, line, [](char32_t, float) {});
}

/// Breaks at blanks only: a word that is too long gets a line of its own. Each line is measured once from its start,
/// as far as the first break that no longer fits, so a text is wrapped in time proportional to its length.
void wrapParagraph(Font& font, Line rest, float width, std::vector<Line>& lines) {
    for (;;) {
        size_t end = Line::npos;  // the blank after the last word that fits
        bool tooWide = false;
        bool seenWord = false;
        float x = 0;  // the width of rest[0, i), added up as `runPen` does
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == U' ' && seenWord && rest[i - 1] != U' ') {
                if (x > width) {
                    tooWide = true;
                    if (end == Line::npos) end = i;
                    break;
                }
                end = i;
            }
            seenWord = seenWord || rest[i] != U' ';
            if (i > 0) x += font.kerning(rest[i - 1], rest[i]);
            x += font.advance(rest[i]);
        }
        if ((!tooWide && x <= width) || end == Line::npos) break;
        lines.push_back(rest.substr(0, end));
        const size_t nextWord = rest.find_first_not_of(U' ', end);
        if (nextWord == Line::npos) return;
        rest.remove_prefix(nextWord);
    }
    lines.push_back(rest);
}

std::vector<Line> breakLines(Font& font, Line text, float width) {
    std::vector<Line> lines;
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        const size_t end = std::min(text.find(U'\n', start), text.size());
        wrapParagraph(font, text.substr(start, end - start), width, lines);
        start = end + 1;
    }
    return lines;
}

float widestOf(Font& font, const std::vector<Line>& lines) {
    float widest = 0;
    for (const Line line : lines) widest = std::max(widest, widthOf(font, line));
    return widest;
}

/// The room above the first line and below the last may hang out of the box.
bool fits(Font& font, const std::vector<Line>& lines, float fontSize, Size box) {
    const float height = (1 + (static_cast<float>(lines.size()) - 1) * font.lineHeight()) * fontSize;
    return (box.width <= 0 || widestOf(font, lines) <= box.width / fontSize) &&
           (box.height <= 0 || height <= box.height);
}

float shareOf(TextAlign align) { return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1; }
float shareOf(TextVAlign align) { return align == TextVAlign::Top ? 0 : align == TextVAlign::Center ? 0.5f : 1; }

}  // namespace

TextLayout TextLayout::of(std::string_view text, const TextStyle& style, const Size& box) {
    if (text.empty() || style.fontSize <= 0) return {.size = box, .fontSize = style.fontSize};
    Font& font = Font::get(style.font);
    const std::u32string codes = decodeUtf8(text);

    TextLayout layout{.fontSize = style.fontSize};
    std::vector<Line> lines;
    for (;; layout.fontSize *= kShrinkStep) {
        lines = breakLines(font, codes, box.width > 0 ? box.width / layout.fontSize : INFINITY);
        layout.overflows = !fits(font, lines, layout.fontSize, box);
        if (!layout.overflows || layout.fontSize * kShrinkStep < style.fontSize * kSmallestShare) break;
    }

    const float lineHeight = font.lineHeight() * layout.fontSize;
    const float height = lineHeight * static_cast<float>(lines.size());
    layout.lineCount = static_cast<int>(lines.size());
    layout.size = {box.width > 0 ? box.width : widestOf(font, lines) * layout.fontSize,
                   box.height > 0 ? box.height : height};

    const float top = layout.size.height - (layout.size.height - height) * shareOf(style.valign);
    float baseline = top - lineHeight / 2 - font.middleToBaseline() * layout.fontSize;
    for (const Line line : lines) {
        const float left = (layout.size.width - widthOf(font, line) * layout.fontSize) * shareOf(style.align);
        runPen(font, line, [&](char32_t code, float x) {
            if (code > U' ') layout.characters.push_back({code, {left + x * layout.fontSize, baseline}});
        });
        baseline -= lineHeight;
    }
    return layout;
}

}  // namespace engine
