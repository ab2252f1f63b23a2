#pragma once

#include <optional>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// The borders of a picture that keep their size when it is stretched, in design units.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

/// A picture, anchored at its centre. It takes the size of each picture it is given; setContentSize afterwards
/// stretches it. A sprite without a picture draws nothing but still knows whether it is on screen.
class Sprite : public Node {
public:
    Sprite();

    static Sprite* create();
    /// By frame name or path. Never null: a missing picture is reported and leaves the sprite empty.
    static Sprite* create(std::string_view image);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    /// False, and the sprite is empty, when the picture is missing.
    bool setImage(std::string_view image);
    void setSpriteFrame(SpriteFrame* newFrame);
    SpriteFrame* getSpriteFrame() const { return frame.get(); }

    /// Shows only a part of the picture, given in design units from its top left corner, and takes that part's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect; }

    /// Stretches as nine slices. Borders that do not fit shrink in proportion.
    void setSlice(const std::optional<Insets>& insets) { slice = insets; }
    void setFlippedX(bool flipped) { flippedX = flipped; }
    void setFlippedY(bool flipped) { flippedY = flipped; }
    bool isFlippedX() const { return flippedX; }
    bool isFlippedY() const { return flippedY; }
    void setBlendMode(BlendMode mode) { blend = mode; }
    BlendMode getBlendMode() const { return blend; }

    /// Whether the sprite touched the screen when it was last visited; true before its first visit.
    bool isInsideBounds() const { return insideBounds; }

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    Rect uvOf(const Rect& part) const;
    std::array<Quad, 9> nineSlices() const;

    RefPtr<SpriteFrame> frame;
    Rect textureRect;
    std::optional<Insets> slice;
    BlendMode blend = BlendMode::Normal;
    bool flippedX = false;
    bool flippedY = false;
    bool insideBounds = true;
};

}  // namespace engine
