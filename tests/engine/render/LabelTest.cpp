/*
 * Checks labels in two ways: some tests draw through the PixelTest fixture and measure coloured
 * pixels, others ask TextLayout::of for lines and pen positions without drawing. Where parts of a
 * drawn label are measured, they get colours of their own so that extentOf can tell them apart.
 * The wrapping tests rest on the digit and blank widths of one font, so their boxes lie just above
 * or below the width of a phrase.
 */
#include "tests/engine/render/PixelTest.h"

namespace engine {
namespace {

using LabelTest = PixelTest;

TEST_F(LabelTest, OutlineSurroundsTheTextEvenlyAndTheShadowIsOffset) {
    add(Label::create("HH", {.fontSize = 60,
                             .color = {255, 0, 0},
                             .outlineColor = {0, 255, 0},
                             .outlineWidth = 4,
                             .shadowColor = kBlue,
                             .shadowOffset = {0, -6}}),
        {100, 100});
    for (const float density : {1.0f, 2.0f}) {
        const Image image = draw(density);
        const Rect text = extentOf(image, kRed);
        const Rect outline = extentOf(image, kGreen);
        EXPECT_LT(text.center().distance({100, 100}), 1.5f);
        EXPECT_LT(outline.center().distance(text.center()), 1);
        // Four units of outline above and four below make the 8. The tolerance is two pixels,
        // which is 2 units at density 1 and 1 unit at density 2.
        EXPECT_NEAR(outline.size.height, text.size.height + 8, 2 / density);
        EXPECT_NEAR(extentOf(image, kBlue).minY(), outline.minY() - 6, 1);
    }
}

TEST_F(LabelTest, TextsOfAnyStyleShareADrawCall) {
    add(Label::create("Ahoy", {.outlineWidth = 2}), {100, 50});
    add(Label::createWithTTF("Land ho", "res/fonts/arial.ttf", 36), {100, 150});
    draw();
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(LabelTest, ALabelOutlivesTheSheetThatItsGlyphsFilled) {
    add(Label::create("I", {.fontSize = 80, .color = {255, 0, 0}}), {30, 100});
    const Rect before = extentOf(draw(), kRed);
    // Big letters in three outline widths need room for many new glyphs. The first label must keep
    // its look meanwhile, and more than one draw call afterwards shows that the labels no longer
    // share one sheet.
    for (const float outline : {1, 3, 5}) {
        add(Label::create("ABCDEFGHJKLMNOPQRSTUVWXYZ", {.fontSize = 190, .outlineWidth = outline}), {100, -100});
    }
    add(Label::create("I", {.fontSize = 80, .color = {0, 255, 0}}), {170, 100});
    const Image image = draw();
    EXPECT_GT(drawCalls(), 1);
    EXPECT_EQ(extentOf(image, kRed), before);
    EXPECT_EQ(extentOf(image, kGreen).size, before.size);
}

TEST_F(LabelTest, WrapsThenShrinksThenOverflows) {
    // In this font a digit is 0.556 of the size wide, a blank 0.278 and a line 1.15 high.
    const TextStyle style{.font = "fonts/arial.ttf", .fontSize = 100};
    // A zero in the box sets no limit in that direction. "00 00 00" is 389.2 wide; in 240 by 215
    // its three lines would be 345 high, while at about size 93 two lines fit both ways. Eleven
    // digits would need a size below 33 to fit 200 and are expected to overflow, so shrinking has
    // to stop before that.
    const struct {
        const char* text;
        Size box;
        int lines;
        bool shrunk;
        bool overflows;
    } cases[] = {
        {"00 00 00", {}, 1, false, false},          {"00\n\n00", {}, 3, false, false},
        {"00 00 00", {260, 0}, 2, false, false},    {"00 00 00", {240, 0}, 3, false, false},
        {"00 00 00", {240, 215}, 2, true, false},   {"000000", {200, 100}, 1, true, false},
        {"00000000000", {200, 100}, 1, true, true}, {"0\n0\n0", {200, 100}, 3, true, true},
    };
    for (const auto& c : cases) {
        const TextLayout layout = TextLayout::of(c.text, style, c.box);
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.box);
        EXPECT_EQ(layout.lineCount, c.lines);
        EXPECT_EQ(layout.fontSize < style.fontSize, c.shrunk);
        EXPECT_EQ(layout.overflows, c.overflows);
    }
    EXPECT_NEAR(Label::create("00 00", style)->getContentSize().width, 250.2f, 0.5f);
}

/// The characters of each line, blanks left out, from the top line down.
std::vector<std::string> linesOf(const TextLayout& layout) {
    std::vector<std::string> lines;
    // Starting at infinity makes the first character open a line, so lines.back() has a string to
    // append to. An empty line leaves no entry here, though lineCount counts it.
    float baseline = INFINITY;
    for (const auto& character : layout.characters) {
        if (character.pen.y < baseline) lines.emplace_back();
        baseline = character.pen.y;
        lines.back() += static_cast<char>(character.code);
    }
    return lines;
}

TEST_F(LabelTest, BreaksAtTheLastBlankThatFitsAndGivesATooLongWordALineOfItsOwn) {
    // Digits are 55.6 wide at this size and a blank 27.8: "12 34" is 250.2.
    const TextStyle style{.font = "fonts/arial.ttf", .fontSize = 100, .align = TextAlign::Left};
    // Blanks at the end of a line do not count towards its width: "12 34   " would be 333.6 wide
    // with them, yet it stays on one line in 260.
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"12 34 56", 260, {"1234", "56"}},
        {"12 34 56", 250, {"12", "34", "56"}},
        {"1234567 12 34", 260, {"1234567", "1234"}},
        {"12 1234567 34", 260, {"12", "1234567", "34"}},
        {"12   34\n56 78", 200, {"12", "34", "56", "78"}},
        {"12 34   ", 260, {"1234"}},
        {"1234567", 100, {"1234567"}},
    };
    for (const auto& c : cases) {
        const TextLayout layout = TextLayout::of(c.text, style, {c.width, 0});
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.width);
        EXPECT_EQ(linesOf(layout), c.lines);
        EXPECT_EQ(layout.lineCount, static_cast<int>(c.lines.size()));
    }
    // Blanks that open a paragraph stay on its first line; a line after a break starts at its word.
    const TextLayout indented = TextLayout::of("  12 34", style, {260, 0});
    // The two opening blanks add 55.6 to 250.2, which passes 260, so 34 moves down. The characters
    // hold no blanks, so index 0 is the 1 and index 2 is the 3.
    ASSERT_EQ(linesOf(indented), (std::vector<std::string>{"12", "34"}));
    EXPECT_NEAR(indented.characters.at(0).pen.x, 55.6f, 0.5f);
    EXPECT_NEAR(indented.characters.at(2).pen.x, 0, 0.5f);
}

TEST_F(LabelTest, WrapsAMegabyteOfTextInAMomentEvenWhenItMustShrink) {
    // Some 42,000 repeats of a phrase of 25 characters form one paragraph, which would take far
    // too long if finding each break meant measuring the paragraph from its start.
    std::string text;
    while (text.size() < (1 << 20)) text += "ahoy matey quartermaster ";  // one paragraph
    const TextStyle style{.font = "fonts/arial.ttf", .fontSize = 30};
    const auto start = std::chrono::steady_clock::now();
    const TextLayout layout = TextLayout::of(text, style, {500, 400});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(layout.overflows);
    EXPECT_GT(layout.lineCount, 10000);
    EXPECT_LT(took, std::chrono::seconds(10));  // about 1.5 s in an optimised build
}

TEST_F(LabelTest, AlignsInItsBox) {
    const TextStyle style{
        .font = "fonts/arial.ttf", .fontSize = 10, .align = TextAlign::Right, .valign = TextVAlign::Top};
    // A digit of size 10 is 5.56 wide, so right alignment puts its pen at 100 - 5.56 = 94.44. The
    // pen's y is the baseline, counted upwards from the bottom of the box.
    const Vec2 pen = TextLayout::of("0", style, {100, 100}).characters.at(0).pen;
    EXPECT_NEAR(pen.x, 94.4f, 0.1f);
    EXPECT_NEAR(pen.y, 91, 0.5f);
}

TEST_F(LabelTest, SurvivesBadBytesAndAMissingFont) {
    std::u32string codes;
    // The lead byte before the x, the stray continuation byte and the cut-off sequence at the end
    // become one question mark each, and the x itself survives.
    for (const auto& character : TextLayout::of("\xC3\xA9\xF1x\x80\xE2\x82", {}, {}).characters)
        codes += character.code;
    EXPECT_TRUE(codes == U"\u00E9?x??");

    add(Label::createWithTTF("Ahoy", "fonts/absent.ttf", 40), {100, 100});
    EXPECT_TRUE(shows({{{100, 100}, kDark}}));
    EXPECT_TRUE(reported("absent.ttf"));
}

}  // namespace
}  // namespace engine
