// What the engine costs on top of the graphics card: a background and 250 sprites, drawn once as a scene of nodes and
// once as a single hand-made draw call of the same quads. Both wait for the card to finish every frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

constexpr Size kScreen{480, 852};
constexpr int kSprites = 250;
// Twelve columns of 40 pixels fill the width of 480. The 250 sprites take 21 rows, the last from
// 800 to 840, so they stay within the height of 852.
constexpr int kColumns = 12;
constexpr int kSpriteSide = 40;
// Has to hold the background and the bubble to its right, together 520 x 852 pixels.
constexpr int kSheetSide = 1024;

/// Where a picture is on the sheet and where it goes on the screen, both in pixels.
struct Placement {
    Rect source;
    Rect target;
};

// The background comes first, so both benchmarks draw it beneath the sprites.
std::vector<Placement> placements() {
    const Size side(kSpriteSide, kSpriteSide);
    std::vector<Placement> all{{{{}, kScreen}, {{}, kScreen}}};
    for (int i = 0; i < kSprites; ++i) {
        // Integer division picks the row: sprite 13 goes to column 1, row 1, which is pixel (40,
        // 40).
        all.push_back({{{kScreen.width, 0}, side}, {Vec2(i % kColumns, i / kColumns) * kSpriteSide, side}});
    }
    return all;
}

// Scales sheet pixels to texture coordinates: the bubble's left edge at 480 becomes 0.46875.
Rect uvOf(const Placement& placement) {
    return {placement.source.origin / kSheetSide, placement.source.size / kSheetSide};
}

/// A sea with a bubble beside it.
Image paintSheet() {
    Image sheet = Image::filled(kSheetSide, kSheetSide, {0, 0, 0, 0});
    const Vec2 centre = Vec2(kScreen.width, 0) + Size(kSpriteSide, kSpriteSide).center();
    for (int y = 0; y < kScreen.height; ++y) {
        for (int x = 0; x < kScreen.width + kSpriteSide; ++x) {
            // The value is 255 at 19 pixels from the centre and 0 at 20, so the bubble's rim fades
            // over one pixel.
            const uint8_t cover = toChannel((kSpriteSide / 2 - centre.distance(Vec2(x, y))) * 255);
            // The bubble's red equals its alpha, which makes the colour premultiplied, as the
            // blending in rawGlSprites expects.
            sheet.at(x, y) = x < kScreen.width ? Color4B{0, toChannel(y / 4), 200, 255} : Color4B{cover, 0, 0, cover};
        }
    }
    return sheet;
}

bool openScreen(benchmark::State& state) {
    // Static, so both benchmarks share one screen; if opening it fails, each of them is skipped
    // with the same message.
    static const Screen::Opened screen = Screen::openHeadless(kScreen);
    const auto* problem = std::get_if<std::string>(&screen);
    if (problem) state.SkipWithError(problem->c_str());
    return !problem;
}

/// The first frame compiles shaders and uploads the sheet, and is not counted.
void measure(benchmark::State& state, const std::function<void()>& drawFrame) {
    drawFrame();
    // Keeps the card's work on the first frame from running into the first timed one.
    glFinish();
    for (auto _ : state) {
        drawFrame();
        glFinish();
    }
}

void engineSprites(benchmark::State& state) {
    if (!openScreen(state)) return;
    Texture* sheet = make<Texture>(paintSheet());
    Scene* scene = Scene::create();
    for (const Placement& placement : placements()) {
        Sprite* sprite =
            Sprite::createWithSpriteFrame(make<SpriteFrame>(*sheet, uvOf(placement), placement.target.size));
        // Sprites are placed by the centre of their target, whereas rawTriangles builds the same
        // area from its origin.
        sprite->setPosition(placement.target.center());
        scene->addChild(sprite);
    }
    director().setDesignResolutionSize(kScreen);
    director().replaceScene(scene);

    Renderer& renderer = director().getRenderer();
    measure(state, [&] {
        renderer.recordNextFrame(kScreen);
        director().step();
        renderer.render();
    });
    // Read after the loop, so this is the count of a single frame and not a sum.
    state.counters["drawCalls"] = renderer.getDrawCalls();
}

constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
})";

constexpr const char* kFragmentShader = R"(
uniform sampler2D u_texture;
varying highp vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); })";

// The attribute pointers read each member as two floats and step by the size of this struct, so
// its layout and those calls must change together.
struct RawVertex {
    Vec2 position;
    Vec2 uv;
};

// Two triangles for each placement, with the shared corners repeated: 251 quads give 1506
// vertices.
std::vector<RawVertex> rawTriangles() {
    std::vector<RawVertex> vertices;
    for (const Placement& placement : placements()) {
        const Rect& area = placement.target;
        const Rect uv = uvOf(placement);
        for (const auto [x, y] : {Vec2(0, 0), {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
            const Vec2 pixel = area.origin + Vec2(x * area.size.width, y * area.size.height);
            // Maps pixels to clip space, so x 0 becomes -1 and x 480 becomes 1. The texture's v
            // runs against y: the corner at y 0 takes the source's maxY, which keeps the picture
            // upright.
            vertices.push_back({{2 * pixel.x / kScreen.width - 1, 2 * pixel.y / kScreen.height - 1},
                                {uv.minX() + x * uv.size.width, uv.maxY() - y * uv.size.height}});
        }
    }
    return vertices;
}

void rawGlSprites(benchmark::State& state) {
    if (!openScreen(state)) return;
    Texture sheet(paintSheet());
    ShaderProgram program("raw", kVertexShader, kFragmentShader);
    const std::vector<RawVertex> vertices = rawTriangles();
    sheet.bind();
    program.use();
    // With no buffer bound, the pointers below are addresses in the vector itself, so it must stay
    // alive and unresized until the last draw.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The raw shader has no colour input, and an array left enabled here would still need valid
    // data behind it.
    glDisableVertexAttribArray(static_cast<GLuint>(Attribute::Color));
    for (const auto& [attribute, data] :
         {std::pair(Attribute::Position, &vertices[0].position), {Attribute::TexCoord, &vertices[0].uv}}) {
        glEnableVertexAttribArray(static_cast<GLuint>(attribute));
        glVertexAttribPointer(static_cast<GLuint>(attribute), 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), data);
    }
    glViewport(0, 0, kScreen.width, kScreen.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // State is set once, outside the timed frame, which leaves a clear and one draw call as the
    // baseline for the engine.
    measure(state, [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    });
}

}  // namespace

BENCHMARK(engineSprites)->Name("Sprites/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(rawGlSprites)->Name("Sprites/RawGl")->Unit(benchmark::kMillisecond);
