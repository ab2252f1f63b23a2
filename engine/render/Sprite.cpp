/*
 * Shows part of a sprite frame as one quad, or as nine when `slice` is set. The setters lead to
 * `setTextureRect`, which stores the part and resets the content size to match; `draw` later
 * stretches that part over whatever the content size is by then. Texture rectangles are measured
 * from the top in the frame's units, and `uvOf` converts them to texture coordinates.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

/// The four lines that cut a length into two borders and a middle.
std::array<float, 4> cuts(float length, float before, float after, float borderScale = 1) {
    // A length of 100 with borders of 20 and 30 is cut at 0, 20, 70 and 100.
    return {0, before * borderScale, length - after * borderScale, length};
}

// Shrinks borders that do not fit, so the cuts never cross: 40 + 40 in a length of 60 gives 0.75,
// hence 30 + 30 and an empty middle. Borders that fit keep their size.
float scaleToFit(float borders, float length) { return borders > length && borders > 0 ? length / borders : 1; }

}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create() { return make<Sprite>(); }

Sprite* Sprite::create(std::string_view image) {
    return createWithSpriteFrame(SpriteFrameCache::instance().get(image));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::setImage(std::string_view image) {
    setSpriteFrame(SpriteFrameCache::instance().get(image));
    return frame != nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* newFrame) {
    frame = newFrame;
    // A new frame is shown whole, and without a frame the sprite has no size.
    setTextureRect({{}, frame ? frame->getSize() : Size()});
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect = rect;
    // This overwrites a stretched size, so `setContentSize` has to come after a change of picture
    // or rectangle.
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& toWorld) {
    const Size size = getContentSize();
    // Another camera may look anywhere.
    insideBounds = getCameraMask() != kDefaultCamera || renderer.isInView(size, toWorld);
    if (!renderer.isRecording() || !insideBounds || !frame) return;

    Affine placed = toWorld;
    // Maps x to width - x, so with a width of 100 the point 10 lands on 90. The flip applies
    // before `toWorld` and leaves the sprite's box in place.
    if (flippedX) placed = placed * Affine{-1, 0, 0, 1, size.width, 0};
    if (flippedY) placed = placed * Affine{1, 0, 0, -1, 0, size.height};
    if (slice) {
        const std::array<Quad, 9> slices = nineSlices();
        // The middle is stretched both ways over what the picture keeps even, so the borders tell how finely it shows.
        std::array<Quad, 8> borders;
        // Index 4 is the middle; the copies take 0 to 3 and 5 to 8 around it.
        std::ranges::copy(std::span(slices).first(4), borders.begin());
        std::ranges::copy(std::span(slices).last(4), borders.begin() + 4);
        renderer.addQuads(*this, placed, frame->getTexture(), slices, tintOf(*this), blend,
                          Renderer::texelsPerUnit(frame->getTexture(), placed, borders));
    } else {
        renderer.addQuad(*this, placed, frame->getTexture(), {{{}, size}, uvOf(textureRect)}, blend);
    }
}

Rect Sprite::uvOf(const Rect& part) const {
    const Rect& whole = frame->getUvRect();
    // Texture coordinates per unit of the frame: if 200 units span 0.5, a part 100 units wide
    // spans 0.25. It divides by the frame's size, so it needs a frame that is not empty.
    const float perUnitX = whole.size.width / frame->getSize().width;
    const float perUnitY = whole.size.height / frame->getSize().height;
    return {whole.minX() + part.minX() * perUnitX, whole.minY() + part.minY() * perUnitY, part.size.width * perUnitX,
            part.size.height * perUnitY};
}

std::array<Quad, 9> Sprite::nineSlices() const {
    const Size size = getContentSize();
    const auto [left, top, right, bottom] = *slice;
    // The cuts in the picture keep the full borders, while those on screen may be scaled down.
    // Width and height are fitted separately.
    const auto fromX = cuts(textureRect.size.width, left, right);
    const auto fromY = cuts(textureRect.size.height, top, bottom);
    const auto toX = cuts(size.width, left, right, scaleToFit(left + right, size.width));
    const auto toY = cuts(size.height, top, bottom, scaleToFit(top + bottom, size.height));

    std::array<Quad, 9> quads;
    for (size_t i = 0; i < quads.size(); ++i) {
        const size_t column = i % 3;
        const size_t row = i / 3;  // from the top
        // Cuts count from the top but areas start at their lower edge. With a height of 100 and
        // cuts at 0, 20, 70 and 100, the top row starts at 80 and is 20 high, and the bottom row
        // starts at 0 and is 30 high.
        quads[i].area = {toX[column], size.height - toY[row + 1], toX[column + 1] - toX[column],
                         toY[row + 1] - toY[row]};
        quads[i].uv = uvOf({textureRect.origin + Vec2(fromX[column], fromY[row]),
                            {fromX[column + 1] - fromX[column], fromY[row + 1] - fromY[row]}});
    }
    return quads;
}

}  // namespace engine
