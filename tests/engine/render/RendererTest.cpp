/*
 * Draws small scenes and compares chosen points with colours worked out by hand, covering order,
 * batching, blending, clipping, stencils, custom drawing, canvases and cameras. Most scenes are
 * built from 20-unit squares and the quarters picture, whose empty lower right quarter tells
 * opaque parts from transparent ones. Frame and Triangle are nodes that reach the renderer
 * directly, one through its clip stack and one through a custom command. Where draw calls are
 * checked, the count is that of the frame drawn just before.
 */
#include "tests/engine/render/PixelTest.h"

namespace engine {
namespace {

using RendererTest = PixelTest;

/// Shows its children within its own rectangle.
class Frame final : public Node {
public:
    explicit Frame(Size size) { setContentSize(size); }

    void visit(Renderer& renderer, const Affine& parentToWorld) override {
        // The clip has to be pushed before the children are visited and popped after them, or it
        // would miss them or spill over to later siblings. Node::visit takes the parent's
        // transform, while the clip needs the frame's own.
        renderer.pushClip({{}, getContentSize()}, parentToWorld * getNodeToParentTransform());
        Node::visit(renderer, parentToWorld);
        renderer.popClip();
    }
};

/// The lower left half of the view, through a shader of its own.
class Triangle final : public Node {
public:
    explicit Triangle(const std::string& fragmentFile)
        : program(ShaderProgram::createWithFiles("flat.vsh", fragmentFile)) {
        positions.assign(std::vector<Vec2>{{0, 0}, {200, 0}, {0, 200}});
        indices.assign(std::vector<uint16_t>{0, 1, 2});
    }

    void draw(Renderer& renderer, const Affine&) override {
        // The lambda holds this, so the node must still exist when the renderer calls it. The
        // node's transform is ignored: the corners are taken as units of the view.
        renderer.addCustom(*this, [this](Gpu& gpu) {
            gpu.use(*program);
            gpu.setUniform("u_green", 1);
            gpu.setBlend(BlendMode::Add);
            gpu.setAttribute(Attribute::Position, positions, 2);
            gpu.drawTriangles(indices);
        });
    }

private:
    RefPtr<ShaderProgram> program;
    GpuBuffer positions;
    GpuBuffer indices{GpuBuffer::Kind::Indices};
};

TEST_F(RendererTest, OrdersByGlobalZThenByVisitInOneDrawCall) {
    addSquare(kRed, {50, 50})->setGlobalZOrder(1);
    addSquare(kGreen, {60, 50});
    addSquare(kBlue, {70, 50});
    addSquare(kLight, {80, 50})->setGlobalZOrder(-1);
    addSquare(kBlue, {40, 50})->setBlendMode(BlendMode::Add);
    // At 55 the red square beats green by its global z, at 65 blue beats green by being added
    // later, and at 75 blue covers the white one at z -1. The additive square shares the single
    // draw call too.
    EXPECT_TRUE(shows({{{55, 50}, kRed}, {{65, 50}, kBlue}, {{75, 50}, kBlue}, {{85, 50}, kLight}}));
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(RendererTest, MoreQuadsThanOneCallCanIndexAreAllDrawn) {
    // With 16-bit indices one call reaches 65,536 / 4 = 16,384 quads, so 17,001 quads take two
    // calls, and the green square comes in the second.
    for (int i = 0; i < 17000; ++i) addSquare(kRed, {5, 5})->setScale(0.1f);
    addSquare(kGreen, {100, 100});
    EXPECT_TRUE(shows({{{100, 100}, kGreen}}));
    EXPECT_EQ(drawCalls(), 2);
}

TEST_F(RendererTest, BlendsTranslucentAndAdditiveColours) {
    // Over black the layer gives 200 * 128 / 255, about 100. Half-opaque blue then halves that red
    // to 50, while additive blue leaves it at 100. The opaque child stays pure blue, so the
    // layer's opacity does not pass to it.
    Node* layer = add(LayerColor::create({200, 0, 0, 128}), {});
    addSquare(kBlue, {20, 20}, layer);
    addSquare({0, 0, 255, 128}, {50, 50});
    addSquare({0, 0, 255, 128}, {80, 80})->setBlendMode(BlendMode::Add);
    EXPECT_TRUE(
        shows({{{199, 199}, {100, 0, 0}}, {{20, 20}, kBlue}, {{50, 50}, {50, 0, 128}}, {{80, 80}, {100, 0, 128}}}));
}

TEST_F(RendererTest, ClipsNestAndFollowNodesThatAreDrawnOutOfTurn) {
    Node* outer = add(make<Frame>(Size(100, 100)), {20, 20});
    Node* inner = add(make<Frame>(Size(100, 100)), {50, 50}, outer);
    Sprite* clipped = addSquare(kRed, {0, 0}, inner);
    clipped->setScale(20);
    clipped->setGlobalZOrder(1);
    addSquare(kGreen, {180, 180});
    // The outer frame spans 20 to 120 and the inner one 70 to 170, so they share 70 to 120. The
    // square's global z moves it out of the visit order, yet it must keep both clips.
    EXPECT_EQ(extentOf(draw(2), kRed), Rect(70, 70, 50, 50));
    EXPECT_TRUE(shows({{{180, 180}, kGreen}}));

    // The inner frame turns clockwise about its corner at {70, 70} and opens to the right. {80,
    // 90} and {80, 50} now fall outside its edges, while {125, 70} lies within it but beyond the
    // outer frame's edge at 120.
    inner->setRotation(45);
    EXPECT_TRUE(
        shows({{{110, 70}, kRed}, {{80, 90}, kDark}, {{80, 50}, kDark}, {{125, 70}, kDark}, {{180, 180}, kGreen}}));
}

TEST_F(RendererTest, AStencilShowsOnlyItsOpaquePartsOrAllOthers) {
    for (const bool inverted : {false, true}) {
        root->removeAllChildren();
        Node* clipper = add(ClippingNode::create(*Sprite::create("ui/quarters.png"), inverted), {100, 100});
        addSquare(kLight, {}, clipper)->setScale(5);
        const Color4B inside = inverted ? kDark : kLight;
        const Color4B outside = inverted ? kLight : kDark;
        // The stencil covers 90 to 110: {95, 105} is in its red quarter, {105, 95} in its empty
        // one, and {130, 130} beyond the picture.
        EXPECT_TRUE(shows({{{95, 105}, inside}, {{105, 95}, outside}, {{130, 130}, outside}})) << inverted;
    }
}

TEST_F(RendererTest, AnInvertedStencilShowsACoverOfTheWholeView) {
    ClippingNode* clipper = ClippingNode::create(*Sprite::create("ui/quarters.png"), true);
    clipper->setAlphaThreshold(1);
    add(clipper, {100, 100});
    Sprite* cover = addSquare(kLight, {}, clipper);
    cover->setAnchorPoint({0, 0});
    cover->setScale(kView.width / cover->getContentSize().width);
    // The view's origin becomes {-100, -100} in the clipper's space. This needs the clipper to be
    // at its position already, hence the add() before it.
    cover->setPosition(clipper->convertToNodeSpace({}));
    EXPECT_TRUE(shows({{{10, 10}, kLight}, {{190, 190}, kLight}}));
}

TEST_F(RendererTest, AStencilAtThresholdOneCountsItsPicturesWhole) {
    ClippingNode* clipper = ClippingNode::create(*Sprite::create("ui/quarters.png"), true);
    clipper->setAlphaThreshold(1);
    add(clipper, {100, 100});
    addSquare(kLight, {}, clipper)->setScale(5);
    // At threshold 1 the empty quarter at {105, 95} counts as part of the stencil as well, unlike
    // in the test of opaque parts.
    EXPECT_TRUE(shows({{{95, 105}, kDark}, {{105, 95}, kDark}, {{130, 130}, kLight}}));
}

TEST_F(RendererTest, CustomDrawingTakesItsPlaceAndABrokenShaderDrawsNothing) {
    overlay.write("flat.vsh",
                  "uniform mat4 u_viewProjection; attribute vec4 a_position;"
                  "void main() { gl_Position = u_viewProjection * a_position; }");
    overlay.write("flat.fsh", "uniform float u_green; void main() { gl_FragColor = vec4(0.0, u_green, 0.0, 1.0); }");
    overlay.write("bad.fsh", "void main() {");
    addSquare(kRed, {20, 20});
    add(make<Triangle>("flat.fsh"), {});
    add(make<Triangle>("bad.fsh"), {});
    addSquare(kBlue, {60, 60});
    // The triangle adds green to the red square drawn before it, giving yellow, but leaves the
    // blue square drawn after it alone. {150, 150} is past the slanted edge, where x + y = 200.
    EXPECT_TRUE(shows({{{20, 20}, {255, 255, 0}}, {{60, 60}, kBlue}, {{150, 20}, kGreen}, {{150, 150}, kDark}}));
    EXPECT_TRUE(reported("bad.fsh"));
}

TEST_F(RendererTest, ACanvasKeepsWhatWasPaintedWithHolesAndMasks) {
    add(LayerColor::create(kLight), {});
    RenderTexture* canvas = add(RenderTexture::create({100, 100}), {100, 100});
    // An alpha of 153 is 0.6, so white behind the canvas dims to 255 * 0.4 = 102. Erase cuts a
    // hole where the brush is opaque; Mask cuts one where the brush is transparent and keeps the
    // rest.
    canvas->clear({0, 0, 0, 153});
    Sprite* brush = Sprite::create("ui/quarters.png");
    brush->setBlendMode(BlendMode::Erase);
    brush->setPosition(20, 80);
    canvas->paint(*brush);
    brush->setBlendMode(BlendMode::Mask);
    brush->setPosition(80, 20);
    canvas->paint(*brush);
    // The canvas is not painted again in these frames, so its content has to last.
    steps(2);

    const Color4B dim{102, 102, 102};
    for (const float density : {1.0f, 2.0f}) {
        EXPECT_TRUE(
            shows({{{65, 135}, kLight}, {{75, 125}, dim}, {{125, 75}, dim}, {{135, 65}, kLight}, {{40, 100}, kLight}},
                  density));
    }
    canvas->clear(kRed);
    EXPECT_TRUE(shows({{{65, 135}, kRed}}));
}

TEST_F(RendererTest, ACameraTakesTheNodesOfItsFlagIntoItsTarget) {
    RenderTarget* target = make<RenderTarget>(Size(40, 40));
    Camera* camera = add(Camera::createOrthographic({40, 40}, -200, 200), {30, 30});
    camera->setCameraFlag(kUserCamera1);
    camera->setRenderTarget(target, {255, 255, 255, 0});
    add(Sprite::createWithSpriteFrame(target->getFrame()), {150, 150})->setScaleY(-1);
    Sprite* subject = add(Sprite::create("ui/quarters.png"), {50, 50});

    subject->setCameraMask(kUserCamera1);
    // The camera's view spans 30 to 70, so the subject's centre lands in the middle of the
    // target's sprite at {150, 150}. The sprite is flipped to stand upright. The default camera
    // leaves the subject out, and the target's transparent ground lets black through.
    EXPECT_TRUE(shows({{{45, 55}, kDark}, {{145, 155}, kRed}, {{145, 145}, kBlue}, {{135, 135}, kDark}}));
    subject->setCameraMask(kDefaultCamera);
    EXPECT_TRUE(shows({{{45, 55}, kRed}, {{145, 155}, kDark}}));
}

TEST_F(RendererTest, CombinationsReadiedAheadLeaveEveryPixelAndSkipWhatTheWindowWasDrawnWith) {
    addSquare(kRed, {100, 100});
    add(Sprite::create("ui/quarters.png"), {30, 30});
    constexpr int kCombinations = 32;  // four quad programs, eight kinds of texture
    const auto readyAll = [] {
        int readied = 0;
        while (Gpu::acquire()->drawUnmetCombination() && readied <= kCombinations) ++readied;
        return readied;
    };

    // A frame in the window meets the sheet with one program, and may ready one more combination if it is quick.
    director().getRenderer().recordNextFrame(kView);
    director().visitScene();
    director().getRenderer().render();
    const Image image = draw();
    const int readied = readyAll();
    EXPECT_GT(readied, 0);
    EXPECT_LE(readied, kCombinations - 1);
    Image after = Gpu::acquire()->readPixels();
    // Pixels read back directly may carry other alphas, so these are levelled and the comparison
    // is about colour.
    for (Color4B& pixel : after.pixels) pixel.a = 255;
    EXPECT_EQ(after.pixels, image.pixels);
    EXPECT_EQ(readyAll(), 0);
}

}  // namespace
}  // namespace engine
