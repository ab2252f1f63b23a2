/*
 * Draws sprites into a small off-screen picture and probes single points for their colour, with y
 * counted upwards. A test adds nodes to the scene, changes them, and then calls draw() or shows(),
 * so layout, texture loading and rendering are checked together. The later tests follow a
 * texture's life: decoded ahead, drawn, kept by its users, and thrown away by TextureCache once
 * unused. They hold textures through WeakPtr, so that watching one does not keep it alive, and
 * they run some steps after asking for a cleaning, since it does not happen within the call.
 * Several replace files in the overlay folder between load and draw, so a wrong second read would
 * show as a wrong colour.
 */
#include <thread>

#include "engine/platform/Screen.h"
#include "tests/engine/render/PixelTest.h"

namespace engine {
namespace {

using SpriteTest = PixelTest;

// The picture has red upper left, green upper right, blue lower left and dark lower right. Centred
// on (100, 100) and 20 units wide, it covers 90 to 110, so (88, 105) lies just outside and shows
// the background.
TEST_F(SpriteTest, ShowsItsPartOfTheSheetUprightFlippedAndTurned) {
    // The name starts with res/ here, while later tests ask for ui/quarters.png and expect the
    // same quarters, so both spellings have to lead to one picture.
    Sprite* sprite = add(Sprite::create("res/ui/quarters.png"), {100, 100});
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    EXPECT_TRUE(
        shows({{{95, 105}, kRed}, {{105, 105}, kGreen}, {{95, 95}, kBlue}, {{105, 95}, kDark}, {{88, 105}, kDark}}));

    // The changes add up from here. Flipping in x takes red to the upper right, and flipping in y
    // then takes it to the lower right.
    sprite->setFlippedX(true);
    EXPECT_TRUE(shows({{{105, 105}, kRed}, {{105, 95}, kBlue}}));
    sprite->setFlippedY(true);
    EXPECT_TRUE(shows({{{105, 95}, kRed}, {{105, 105}, kBlue}}));
    // A quarter turn is clockwise: an offset (x, y) from the centre becomes (y, -x). Red at (5,
    // -5) goes to (-5, -5), which is (95, 95), and blue at (5, 5) goes to (5, -5), which is (105,
    // 95).
    sprite->setRotation(90);
    EXPECT_TRUE(shows({{{95, 95}, kRed}, {{105, 95}, kBlue}}, 0.5f));
}

TEST_F(SpriteTest, TextureRectCountsUnitsFromTheTopLeft) {
    Sprite* sprite = add(Sprite::create("ui/quarters.png"), {0, 0});
    sprite->setAnchorPoint({0, 0});
    // Starting 10 units down from the top, the rect takes the lower half, blue and dark. Counted
    // from the bottom it would show red at (5, 2). The size follows the rect, so (5, 15) is above
    // the sprite.
    sprite->setTextureRect({0, 10, 20, 10});
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_TRUE(shows({{{5, 2}, kBlue}, {{5, 8}, kBlue}, {{5, 15}, kDark}}));
}

TEST_F(SpriteTest, NineSlicesKeepTheirBorders) {
    Sprite* sprite = add(Sprite::create("ui/quarters.png"), {100, 100});
    // With no slice set the whole picture is stretched ten times, and the quarters still meet at
    // (100, 100).
    sprite->setContentSize({200, 200});
    EXPECT_TRUE(shows({{{90, 110}, kRed}, {{110, 110}, kGreen}}));

    // The stretched middle lies wholly in the red quarter.
    sprite->setSlice(Insets{.left = 2, .top = 2, .right = 12, .bottom = 12});
    // The right and bottom borders keep their 12 units, so the middle ends at x = 188 and y = 12,
    // and (187, 13) is its last corner. At x = 192 the source column is 8 + 4 = 12, past the
    // middle of the 20-unit picture, hence green. In the same way (100, 8) falls in the blue
    // quarter and (195, 5) in the dark one.
    EXPECT_TRUE(shows({{{187, 13}, kRed}, {{192, 100}, kGreen}, {{100, 8}, kBlue}, {{195, 5}, kDark}}));
}

TEST_F(SpriteTest, AShrunkPictureIsNeitherBlurredNorAliased) {
    Image stripes = Image::filled(192, 192, kDark);
    // Light and dark stripes of two pixels alternate, so the pattern repeats every four.
    for (int x = 0; x < stripes.width; x += 4) stripes.paste(Image::filled(2, stripes.height, kLight), x, 0);
    stripes.savePng(overlay.path() / "stripes.png");
    Sprite* sprite = add(Sprite::create("stripes.png"), {100, 100});

    // At a third of the size a stripe pair is 4/3 of a pixel wide, so four neighbouring pixels
    // span three pairs. At least one must stay clearly brighter than mid grey, or the picture was
    // taken from a level too small and blurred.
    sprite->setScale(1 / 3.0f);
    const Image third = draw();
    const auto brightness = [&](float x) { return int{colorAt(third, {x, 100}).r}; };
    EXPECT_GT(std::max({brightness(100), brightness(101), brightness(102), brightness(103)}), 170);
    // At a seventh a pair is narrower than one pixel. Neighbours must then agree on the mean,
    // where sampling single texels would give light and dark at random places.
    sprite->setScale(1 / 7.0f);
    EXPECT_TRUE(shows({{{100, 100}, {128, 128, 128}}, {{101, 100}, {128, 128, 128}}, {{102, 100}, {128, 128, 128}}}));
}

// Three of the four pixels in the upper left square hold {200, 100, 40, 200} and the fourth is
// empty, so the mean is three quarters of it: {150, 75, 30, 150}. The red pixel at (2, 0) is
// outside that square and leaves no trace in the expected value.
TEST(Image, HalvingTakesTheMeanOfEachSquareAndFoldsAnOddEdgeIn) {
    Image image = Image::filled(3, 3, {0, 0, 0, 0});
    image.paste(Image::filled(2, 2, {200, 100, 40, 200}), 0, 0);
    image.at(1, 1) = {0, 0, 0, 0};
    image.at(2, 0) = kRed;
    const Image half = image.halved();
    ASSERT_EQ(std::pair(half.width, half.height), std::pair(1, 1));
    EXPECT_EQ(half.at(0, 0), (Color4B{150, 75, 30, 150}));
    // One pixel cannot be halved further. It has to come back unchanged and not as an image of
    // size zero.
    const Image dot = Image::filled(1, 1, kBlue).halved();
    EXPECT_EQ(std::pair(dot.width, dot.height), std::pair(1, 1));
    EXPECT_EQ(dot.at(0, 0), kBlue);
}

// The cases put the screen's edge at 200. A 20-unit sprite at y = 209 still reaches down to 199,
// and at 211 it ends at 201. Turned by 45 degrees its half height grows to about 14.1, so even 213
// reaches 198.9. A sprite without a size counts as a point.
TEST_F(SpriteTest, KnowsWhetherItIsOnScreenWithoutPictureOrGl) {
    const struct {
        Vec2 position;
        Size size;
        float rotation;
        bool inside;
    } cases[] = {
        {{100, 209}, {20, 20}, 0, true},  {{100, 211}, {20, 20}, 0, false}, {{100, 213}, {20, 20}, 45, true},
        {{-11, 100}, {20, 20}, 0, false}, {{100, 199}, {}, 0, true},        {{100, 201}, {}, 0, false},
    };
    // A picture and a label are in the scene too, so that the last check covers them: adding and
    // stepping them must not bring up a screen either.
    addSquare(kRed, {50, 50});
    add(Label::createWithTTF("Ahoy", "fonts/Heavy.ttf", 20), {50, 50});
    Sprite* sprite = add(Sprite::create(), {});
    for (const auto& c : cases) {
        sprite->setPosition(c.position);
        sprite->setContentSize(c.size);
        sprite->setRotation(c.rotation);
        steps(1);
        EXPECT_EQ(sprite->isInsideBounds(), c.inside) << c.position;
    }
    // No Screen may exist at the end, which shows that the answers came from geometry alone.
    EXPECT_EQ(Screen::current(), nullptr);
}

TEST_F(SpriteTest, UnlistedFilesLoadAtOnePixelAUnitAndBadOnesAreReported) {
    // Alpha 128 lets half of the green through, which is the {0, 128, 0} expected below.
    Image::filled(30, 10, {0, 255, 0, 128}).savePng(overlay.path() / "loose.png");
    overlay.write("broken.png", "not a picture");
    overlay.write("junk.png", "nor this");
    EXPECT_EQ(add(Sprite::create("loose.png"), {50, 50})->getContentSize(), Size(30, 10));
    // A picture that cannot be loaded still yields a sprite that can be added. It draws nothing,
    // so (100, 100) keeps the background, and the problem is reported under the file's name.
    for (const char* name : {"broken.png", "junk.png", "absent.png"}) add(Sprite::create(name), {100, 100});

    EXPECT_TRUE(shows({{{50, 50}, {0, 128, 0}}, {{100, 100}, kDark}}));
    for (const char* name : {"broken.png", "junk.png", "absent.png"}) EXPECT_TRUE(reported(name)) << name;
}

TEST_F(SpriteTest, PicturesDecodedAheadAreDrawnFromWhatWasDecodedAndNotReadAgain) {
    Sprite* quarters = add(Sprite::create("ui/quarters.png"), {100, 100});
    overlay.write("broken.png", "not a picture");
    Sprite* broken = add(Sprite::create("broken.png"), {20, 20});
    Texture* sheet = &quarters->getSpriteFrame()->getTexture();
    Texture* bad = &broken->getSpriteFrame()->getTexture();
    // The sheet is listed twice on purpose: a scene may name one texture for many sprites, and the
    // repeat must do no harm.
    const std::array textures{sheet, bad, sheet};
    Texture::decodeAhead(textures);
    EXPECT_TRUE(sheet->isDecodingAhead());
    EXPECT_TRUE(bad->isDecodingAhead());

    // A file read again now would show green where the sheet's red quarter is.
    Image::filled(128, 64, kGreen).savePng(overlay.path() / "sheet.png");
    // Drawing takes the decoded pixels and ends the decoding-ahead state, for the unreadable file
    // as well. That one leaves the background at (20, 20) and is reported.
    EXPECT_TRUE(shows({{{95, 105}, kRed}, {{105, 105}, kGreen}, {{95, 95}, kBlue}, {{20, 20}, kDark}}));
    EXPECT_FALSE(sheet->isDecodingAhead());
    EXPECT_FALSE(bad->isDecodingAhead());
    EXPECT_TRUE(reported("broken.png"));

    // Once drawn, nothing is decoded ahead again.
    Texture::decodeAhead(textures);
    EXPECT_FALSE(sheet->isDecodingAhead());
}

// The index is read at the first picture asked for. A damaged one that lists nothing is not read again for each
// picture after it, which made every lookup of a large index parse it whole; the pictures come from their own files.
TEST_F(SpriteTest, AnIndexThatListsNothingIsReadOnceAndPicturesComeFromTheirOwnFiles) {
    // Here "pictures" is an array where the valid index further down has an object, so no picture
    // can be looked up in it.
    overlay.write("pictures.json", R"({"textures": {"sheet.png": [128, 64]}, "pictures": [{"ui/quarters.png": 1}]})");
    Image::filled(20, 20, kBlue).savePng(overlay.path() / "first.png");
    Image::filled(20, 20, kRed).savePng(overlay.path() / "second.png");
    add(Sprite::create("first.png"), {30, 30});

    // This index is sound and would send second.png to a part of the sheet. Red at (100, 100)
    // therefore proves that the index was not opened again.
    overlay.write("pictures.json", R"({"textures": {"sheet.png": [128, 64]}, "pictures": {
        "second.png": {"texture": "sheet.png", "rect": [24, 0, 24, 24], "size": [20, 20]}}})");
    add(Sprite::create("second.png"), {100, 100});
    EXPECT_TRUE(shows({{{30, 30}, kBlue}, {{100, 100}, kRed}}));
}

TEST_F(SpriteTest, ATextureGoesWithItsLastUser) {
    // The RefPtr keeps the sprite, and through it the texture, after the scene has let go of its
    // children.
    RefPtr<Sprite> kept = addSquare(kRed, {50, 50});
    const WeakPtr<Texture> sheet = &kept->getSpriteFrame()->getTexture();
    draw();
    root->removeAllChildren();
    TextureCache::instance().removeUnused();
    steps(2);
    EXPECT_NE(sheet.get(), nullptr);

    // With the last user gone the same cleaning now frees the texture. The square added afterwards
    // shows that it can be loaded afresh.
    kept.reset();
    TextureCache::instance().removeUnused();
    steps(2);
    EXPECT_EQ(sheet.get(), nullptr);
    addSquare(kRed, {50, 50});
    EXPECT_TRUE(shows({{{50, 50}, kRed}}));
}

/// Until the decode has finished, without taking its pixels.
void awaitDecode(const Texture& texture) {
    while (texture.isDecodeRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The cleaning after the scene that goes runs while the next is built, and must not throw away what that one will
// draw, nor keep for long what it never drew.
TEST_F(SpriteTest, APictureDecodedAheadOutlivesTheCleaningUntilItIsDrawn) {
    WeakPtr<Texture> drawn = &SpriteFrameCache::instance().get("ui/quarters.png")->getTexture();
    const std::array textures{drawn.get()};
    Texture::decodeAhead(textures);
    // No sprite uses the texture yet, so being decoded ahead is the one thing that can save it
    // from this cleaning.
    TextureCache::instance().removeUnused();
    steps(3);
    ASSERT_NE(drawn.get(), nullptr);
    EXPECT_TRUE(drawn->isDecodingAhead());

    // A file read again now would show green where the sheet's red quarter is.
    Image::filled(128, 64, kGreen).savePng(overlay.path() / "sheet.png");
    RefPtr<Sprite> sprite = add(Sprite::create("ui/quarters.png"), {100, 100});
    EXPECT_TRUE(shows({{{95, 105}, kRed}}));
    // Once drawn, the texture has lost that protection. The sprite must leave the scene and the
    // local reference must go too, or the cleaning would still find a user.
    sprite->removeFromParent();
    sprite.reset();
    TextureCache::instance().removeUnused();
    steps(3);
    EXPECT_EQ(drawn.get(), nullptr);

    // One that the scene it was decoded for did not draw goes with the next switch.
    Image::filled(8, 8, kRed).savePng(overlay.path() / "loose.png");
    WeakPtr<Texture> undrawn = &SpriteFrameCache::instance().get("loose.png")->getTexture();
    const std::array others{undrawn.get()};
    Texture::decodeAhead(others);
    // Waiting lets releaseUndrawn() meet a finished decode, so the result does not depend on how
    // fast the other thread was.
    awaitDecode(*undrawn);
    Texture::releaseUndrawn();
    TextureCache::instance().removeUnused();
    steps(3);
    EXPECT_EQ(undrawn.get(), nullptr);
}

// Nodes removed in a step hold their pictures to its end, and work posted in that step runs before the end.
TEST_F(SpriteTest, TheCleaningAskedForInAStepWaitsForTheNodesThatItRemoved) {
    const WeakPtr<Texture> sheet = &addSquare(kRed, {50, 50})->getSpriteFrame()->getTexture();
    draw();
    const Timer removal = scheduler().after(0, [this] {
        root->removeAllChildren();
        TextureCache::instance().removeUnused();
    });
    // No second cleaning is asked for, so the one requested inside the step has to catch the
    // texture by itself.
    steps(3);
    EXPECT_EQ(sheet.get(), nullptr);
}

TEST_F(SpriteTest, ADecodeAheadLetsTheFilesBytesGoOnceItHasThePixels) {
    Texture& sheet = SpriteFrameCache::instance().get("ui/quarters.png")->getTexture();
    const std::array textures{&sheet};
    Texture::decodeAhead(textures);
    // The file's bytes are needed while the decode runs, so the count is read after it has ended.
    // The texture still counts as decoding ahead, because nothing has drawn it.
    awaitDecode(sheet);
    EXPECT_TRUE(sheet.isDecodingAhead());
    EXPECT_EQ(Texture::compressedBytesHeld(), 0U);
}

// What a built scene will draw in its first frames: not what is hidden or lies off screen, as the map's neighbouring
// strips do.
TEST_F(SpriteTest, OnlyWhatShowsOnScreenIsDecodedAheadForANode) {
    // Sprites are 20 units wide. At x = -9 one still reaches 1, at -11 it ends at -1, and at -30 a
    // scale of 5 makes it 100 wide and brings its right edge to 20.
    const struct {
        const char* name;
        Vec2 position;
        float scale;
        bool hidden;
        bool shown;
    } cases[] = {
        {"inside", {100, 100}, 1, false, true},           {"edge", {-9, 100}, 1, false, true},
        {"beyond the top", {100, 400}, 1, false, false},  {"beyond the left", {-11, 100}, 1, false, false},
        {"scaled into view", {-30, 100}, 5, false, true}, {"hidden", {100, 100}, 1, true, false},
    };
    // This sprite is visible itself and stands on screen, but its parent is hidden. Its texture is
    // not among the expected ones, so the search has to respect hidden ancestors.
    Node* hiddenParent = add(Node::create(), {});
    hiddenParent->setVisible(false);
    add(Sprite::create("ui/quarters.png"), {50, 50}, hiddenParent);
    std::vector<Texture*> expected;
    for (const auto& c : cases) {
        // A file for each case gives each its own texture, so the result tells exactly which
        // sprites were counted.
        const std::string file = std::string(c.name) + ".png";
        Image::filled(20, 20, kRed).savePng(overlay.path() / file);
        Sprite* sprite = add(Sprite::create(file), c.position);
        sprite->setScale(c.scale);
        sprite->setVisible(!c.hidden);
        if (c.shown) expected.push_back(&sprite->getSpriteFrame()->getTexture());
    }
    EXPECT_THAT(SpriteFrameCache::texturesOnScreen(*root), testing::UnorderedElementsAreArray(expected));

    // A part that is in no scene yet may be placed anywhere.
    const RefPtr<Node> apart = Node::create();
    // At (1000, 1000) it would be off screen in a scene, yet it is listed, since the node above it
    // has no scene to measure against.
    Sprite* far = add(Sprite::create("beyond the top.png"), {1000, 1000}, apart.get());
    EXPECT_THAT(SpriteFrameCache::texturesOnScreen(*apart), testing::ElementsAre(&far->getSpriteFrame()->getTexture()));
}

TEST_F(SpriteTest, AnAnimationHoldsEachFrameForItsTimeAndSkipsMissingOnes) {
    SpriteFrame* first = SpriteFrameCache::instance().get("white.png");
    SpriteFrame* last = SpriteFrameCache::instance().get("ui/quarters.png");
    Sprite* sprite = add(Sprite::create(), {});
    sprite->runAction(act::animate({{first, nullptr, last}, 0.1f}));
    // At 60 steps a second this is about 0.17 s, inside the missing frame's slot from 0.1 to 0.2
    // s. The first picture stays up through that slot; the gap is not cut out of the timing.
    steps(10);
    EXPECT_EQ(sprite->getSpriteFrame(), first);
    // After about 0.33 s the three slots of 0.1 s are over. The last picture stays and the action
    // has ended.
    steps(10);
    EXPECT_EQ(sprite->getSpriteFrame(), last);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
