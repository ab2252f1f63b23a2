#include <thread>

#include "tests/engine/render/PixelTest.h"

namespace engine {
namespace {

constexpr Color4B kYellow{255, 255, 0, 255};

/// Pictures of 16 units baked at two texels a unit, each on a sheet of its own: stripes two texels wide, yellow and
/// blue, that the graphics card's halved level still shows one texel wide. On a screen of one pixel a unit they land
/// at two texels a pixel, where the card samples that level.
class HalvedTextureTest : public PixelTest {
protected:
    static constexpr int kTexels = 32;

    HalvedTextureTest() {
        std::string pictures;
        for (const char* name : {"whole", "halved", "grown", "sliced", "slices grown", "painted", "shrunk"}) {
            stripes().savePng(overlay.path() / (std::string(name) + ".png"));
            pictures +=
                format(R"("%s.png": {"texture": "%s.png", "rect": [0, 0, 32, 32], "size": [16, 16]}, )", name, name);
        }
        // A sheet with a soft picture on it, baked at one texel a unit.
        stripes().savePng(overlay.path() / "mixed.png");
        pictures += R"("sharp.png": {"texture": "mixed.png", "rect": [0, 0, 16, 16], "size": [8, 8]},
                       "soft.png": {"texture": "mixed.png", "rect": [16, 0, 16, 16], "size": [16, 16]})";
        overlay.write("pictures.json", R"({"textures": {"whole.png": [32, 32], "halved.png": [32, 32],
            "grown.png": [32, 32], "sliced.png": [32, 32], "slices grown.png": [32, 32], "painted.png": [32, 32],
            "shrunk.png": [32, 32], "mixed.png": [32, 32]}, "pictures": {)" +
                                           pictures + "}}");
        onScreenOfPixelsPerUnit(1);
    }

    static Image stripes() {
        Image image = Image::filled(kTexels, kTexels, kBlue);
        for (int x = 0; x < kTexels; x += 4) image.paste(Image::filled(2, kTexels, kYellow), x, 0);
        return image;
    }

    /// Textures are uploaded for the screen that the game runs on.
    static void onScreenOfPixelsPerUnit(float pixelsPerUnit) { director().setFrameSize(kView * pixelsPerUnit); }

    static Texture& textureOf(Sprite* sprite) { return sprite->getSpriteFrame()->getTexture(); }

    /// Draws until a full size that a draw asked for is back.
    Image drawSettled(Texture& texture) {
        draw();
        while (texture.isDecodeRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return draw();
    }
};

TEST_F(HalvedTextureTest, ShownAtTwoTexelsAPixelItHoldsHalfItsSizeAndDrawsAsTheWholeOneDoes) {
    onScreenOfPixelsPerUnit(4);
    Sprite* whole = add(Sprite::create("whole.png"), {100, 100});
    const Image fromWhole = draw();
    EXPECT_FALSE(textureOf(whole).isHalved());
    whole->removeFromParent();

    onScreenOfPixelsPerUnit(1);
    Sprite* halved = add(Sprite::create("halved.png"), {100, 100});
    const Image fromHalved = draw();
    EXPECT_TRUE(textureOf(halved).isHalved());
    EXPECT_TRUE(textureOf(halved).isMipmapped());
    EXPECT_EQ(fromHalved.pixels, fromWhole.pixels);
    // The stripes still show, one pixel wide.
    EXPECT_NE(colorAt(fromHalved, {96, 100}), colorAt(fromHalved, {97, 100}));
}

TEST_F(HalvedTextureTest, DrawnFinerItGetsItsFullSizeBackAndDrawsAsTheWholeOneDoes) {
    Sprite* grown = add(Sprite::create("grown.png"), {100, 100});
    draw();
    ASSERT_TRUE(textureOf(grown).isHalved());

    grown->setScale(2);
    const Image fromRestored = drawSettled(textureOf(grown));
    EXPECT_FALSE(textureOf(grown).isHalved());
    grown->removeFromParent();

    // At one texel a pixel the stripes are two pixels wide.
    EXPECT_TRUE(alike(colorAt(fromRestored, {84.5f, 100}), kYellow));
    EXPECT_TRUE(alike(colorAt(fromRestored, {86.5f, 100}), kBlue));
    onScreenOfPixelsPerUnit(4);
    add(Sprite::create("whole.png"), {100, 100})->setScale(2);
    EXPECT_EQ(draw().pixels, fromRestored.pixels);
}

TEST_F(HalvedTextureTest, WhatTheDrawsShowDecidesWhetherTheFullSizeIsNeeded) {
    const struct {
        const char* file;
        Size sliceSize;  // stretched nine slices with borders of a quarter; none when empty
        float scale;
        bool inCanvas;
        bool whole;
    } cases[] = {
        {"halved.png", {}, 1, false, false},
        {"grown.png", {}, 1.1f, false, true},
        {"shrunk.png", {}, 0.3f, false, false},
        // Their middle is stretched over what the picture keeps even; the borders show it at its own size.
        {"sliced.png", {120, 90}, 1, false, false},
        {"slices grown.png", {120, 90}, 1.5f, false, true},
        // A canvas is painted at its pixels on screen, whatever the density it was recorded for.
        {"painted.png", {}, 1, true, false},
    };
    for (const auto& c : cases) {
        const RefPtr<Sprite> sprite = Sprite::create(c.file);
        if (c.sliceSize != Size()) {
            sprite->setSlice(Insets{.left = 4, .top = 4, .right = 4, .bottom = 4});
            sprite->setContentSize(c.sliceSize);
        }
        sprite->setScale(c.scale);
        if (c.inCanvas) {
            RenderTexture* canvas = add(RenderTexture::create({40, 40}), {100, 100});
            sprite->setPosition({20, 20});
            canvas->paint(*sprite);
        } else {
            add(sprite.get(), {100, 100});
        }
        drawSettled(textureOf(sprite.get()));
        EXPECT_EQ(textureOf(sprite.get()).isHalved(), !c.whole) << c.file;
        root->removeAllChildren();
    }
}

TEST_F(HalvedTextureTest, PicturesThatWouldShowItFinerAtTheirOwnSizeHaveItUploadedWhole) {
    // A popup that grows from small shows its pictures at their own size moments later.
    onScreenOfPixelsPerUnit(1.5f);
    Sprite* growing = add(Sprite::create("halved.png"), {100, 100});
    growing->setScale(0.2f);
    draw();
    EXPECT_FALSE(textureOf(growing).isHalved());

    // A soft picture on the sheet needs its full size at one pixel a unit, where a sharp one does not.
    onScreenOfPixelsPerUnit(1);
    Sprite* sharp = add(Sprite::create("sharp.png"), {50, 50});
    draw();
    EXPECT_FALSE(textureOf(sharp).isHalved());
}

}  // namespace
}  // namespace engine
