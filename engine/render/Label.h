#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

namespace engine {

/// UTF-8 text, anchored at its centre. Without a box it is as large as its text; in a box it wraps, and shrinks until
/// it fits. All labels draw from one sheet of glyphs, rasterised for the size they really have on the display.
class Label : public Node {
public:
    explicit Label(std::string text = {}, TextStyle style = {});

    static Label* create(std::string text, TextStyle style);
    static Label* createWithTTF(std::string text, std::string font, float fontSize);

    void setString(std::string newText);
    const std::string& getString() const { return text; }
    void setStyle(TextStyle newStyle);
    const TextStyle& getStyle() const { return style; }

    void setTextColor(Color3B color) { style.color = color; }
    void enableOutline(Color3B color, float width);
    void enableShadow(Color4B color, const Vec2& offset);

    /// A height of 0 only wraps; a width of 0 as well means no box.
    void setBox(const Size& newBox);
    const Size& getBox() const { return box; }
    /// Whether the text does not fit its box even at the smallest size that is still readable.
    bool overflows() const { return layout.overflows; }
    /// About where the characters fall, in the label's space: within the box, which may be much wider than its text.
    /// Empty for a text of blanks.
    Rect getInkBox() const;

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    struct GlyphQuad {
        RefPtr<Texture> sheet;
        Quad quad;
    };

    void layOut();
    std::vector<GlyphQuad> quadsFor(float outlineWidth) const;

    std::string text;
    TextStyle style;
    Size box;
    TextLayout layout;
    int rasterSize = 0;  // of the quads below; 0 when they are out of date
    std::vector<GlyphQuad> fillQuads;
    std::vector<GlyphQuad> outlineQuads;
};

}  // namespace engine
