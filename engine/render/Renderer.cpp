/*
 * Collects quads, clips and callbacks during a visit of the scene and plays them back on the GPU.
 * `beginFrame` decides whether the visit is recorded and empties the previous list; the `add` and
 * `pushClip` methods then fill `list`, where commands and clips refer to quads by index. `render`
 * and `renderToImage` both end in `drawInto`, which consumes the recording, while `takeRecording`
 * hands it to the caller instead. The current clip is state shared by the methods, so pushes and
 * pops must pair up within a visit.
 */
#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/render/Camera.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

constexpr Color4B kBackdrop{0, 0, 0, 255};
// A frame that has taken less has time to spare: far below what it may take before the game's clock falls behind.
constexpr std::chrono::milliseconds kSpareTime{8};

DrawList::Corners cornersOf(const Quad& quad, const Affine& toWorld, Color4B color) {
    const Vec2 origin = toWorld.apply(quad.area.origin);
    const Vec2 right = toWorld.applyToVector({quad.area.size.width, 0});
    const Vec2 up = toWorld.applyToVector({0, quad.area.size.height});
    const Rect& uv = quad.uv;
    // Texture rows run downwards while the plane runs upwards, so the lower corners take `maxY`.
    // The corners go round the quad from the origin.
    return {{{origin, {uv.minX(), uv.maxY()}, color},
             {origin + right, {uv.maxX(), uv.maxY()}, color},
             {origin + right + up, {uv.maxX(), uv.minY()}, color},
             {origin + up, {uv.minX(), uv.minY()}, color}}};
}

}  // namespace

Color4B tintOf(const Node& node, Color4B own) {
    const Color3B tint = node.getDisplayedColor();
    return {multiplyChannels(own.r, tint.r), multiplyChannels(own.g, tint.g), multiplyChannels(own.b, tint.b),
            multiplyChannels(own.a, node.getDisplayedOpacity())};
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::beginFrame(const Size& newView) {
    view = newView;
    // An empty view is not recorded; `pixelsPerUnit` would divide by its width.
    recording = requestedPixels && view.width > 0 && view.height > 0;
    if (requestedPixels) pixels = *requestedPixels;
    // A request serves one visit. Without a new one, the next `beginFrame` records nothing.
    requestedPixels.reset();
    discardRecording();
}

void Renderer::beginFrame(const Size& newView, const Size& newPixels) {
    recordNextFrame(newPixels);
    beginFrame(newView);
}

void Renderer::discardRecording() {
    // Clearing the vectors, rather than replacing them, keeps their capacity for the next frame.
    list.quads.clear();
    list.commands.clear();
    list.clips.clear();
    list.preparations.clear();
    cameras.clear();
    currentClip = DrawList::kNoClip;
}

// Leaves an empty list behind. The clip and the cameras stay as they are until the next
// `beginFrame`.
DrawList Renderer::takeRecording() { return std::exchange(list, {}); }

bool Renderer::isInView(const Size& size, const Affine& toWorld) const {
    const Vec2 half = size.center();
    const Vec2 offCentre = toWorld.apply(half) - view.center();
    // Half the width of the upright box around the transformed node. A node of 100 by 50 reaches
    // 50 sideways and 25 upwards; turned by 90 degrees, it reaches 25 and 50.
    const float reachX = std::abs(toWorld.a * half.x) + std::abs(toWorld.c * half.y);
    const float reachY = std::abs(toWorld.b * half.x) + std::abs(toWorld.d * half.y);
    return std::abs(offCentre.x) <= reachX + view.width / 2 && std::abs(offCentre.y) <= reachY + view.height / 2;
}

float Renderer::pixelsPerUnit(const Affine& toWorld) const {
    // The more enlarged axis decides, so neither comes out too coarse. Scales of 2 and 3, with
    // 1280 pixels across a view of 640 units, give 6.
    const float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
    return scale * pixels.width / view.width;
}

float Renderer::texelsPerUnit(const Texture& texture, const Affine& toWorld, std::span<const Quad> quads) {
    const float lengthOfX = std::hypot(toWorld.a, toWorld.b);
    const float lengthOfY = std::hypot(toWorld.c, toWorld.d);
    const auto along = [](float texels, float units, float length) {
        const float covered = std::abs(units) * length;
        // A side without length gives infinity, which never wins the `min` below unless there is
        // nothing else. 64 texels over 32 units at scale 4 give 64 / 128 = 0.5.
        return covered > 0 ? std::abs(texels) / covered : std::numeric_limits<float>::infinity();
    };
    float fewest = std::numeric_limits<float>::infinity();
    for (const Quad& quad : quads) {
        const float alongX = along(quad.uv.size.width * texture.getWidth(), quad.area.size.width, lengthOfX);
        const float alongY = along(quad.uv.size.height * texture.getHeight(), quad.area.size.height, lengthOfY);
        fewest = std::min(fewest, std::max(alongX, alongY));
    }
    return fewest;
}

void Renderer::addQuads(const Node& owner, const Affine& toWorld, Texture& texture, std::span<const Quad> quads,
                        Color4B color, BlendMode blend, std::optional<float> finest) {
    // Zero alpha premultiplies to zero colour, which changes nothing on screen; `Mask` is exempt
    // from this shortcut.
    if (!recording || (color.a == 0 && blend != BlendMode::Mask)) return;
    color = premultiplied(color);
    if (blend == BlendMode::Add) {
        // Premultiplied colour that covers nothing is added, so glows share a draw call with ordinary pictures.
        color.a = 0;
        blend = BlendMode::Normal;
    }

    const auto continues = [&](const DrawList::Command& last) {
        return last.texture == &texture && last.blend == blend && last.globalZ == owner.getGlobalZOrder() &&
               last.cameraMask == owner.getCameraMask() && last.clip == currentClip &&
               last.firstQuad + last.quadCount == list.quads.size();
    };
    const float shown = finest ? *finest : texelsPerUnit(texture, toWorld, quads);
    if (list.commands.empty() || !continues(list.commands.back())) {
        list.commands.push_back({.texture = &texture,
                                 .blend = blend,
                                 .globalZ = owner.getGlobalZOrder(),
                                 .cameraMask = owner.getCameraMask(),
                                 .clip = currentClip,
                                 .firstQuad = list.quads.size(),
                                 .texelsPerUnit = shown});
    }
    DrawList::Command& command = list.commands.back();
    command.quadCount += quads.size();
    // A merged command keeps the coarsest value of its parts, as they are drawn together.
    command.texelsPerUnit = std::min(command.texelsPerUnit, shown);
    for (const Quad& quad : quads) list.quads.push_back(cornersOf(quad, toWorld, color));
}

void Renderer::addQuad(const Node& owner, const Affine& toWorld, Texture& texture, const Quad& quad, BlendMode blend) {
    addQuads(owner, toWorld, texture, {&quad, 1}, tintOf(owner), blend);
}

void Renderer::addCustom(Node& owner, std::function<void(Gpu&)> draw) {
    if (!recording) return;
    list.commands.push_back({.globalZ = owner.getGlobalZOrder(),
                             .cameraMask = owner.getCameraMask(),
                             .clip = currentClip,
                             .custom = [kept = RefPtr(&owner), draw = std::move(draw)](Gpu& gpu) { draw(gpu); }});
}

void Renderer::addPreparation(std::function<void(Gpu&)> draw) {
    if (recording) list.preparations.push_back(std::move(draw));
}

void Renderer::addCamera(Camera& camera, const Affine& toWorld) {
    if (recording) cameras.push_back({&camera, toWorld});
}

void Renderer::pushClip(const Rect& rect, const Affine& toWorld) {
    if (!recording) return;
    // Without rotation or skew the clip stays a plain rectangle. Other transforms, a quarter turn
    // included, need a shape.
    if (toWorld.b == 0 && toWorld.c == 0) return addClip({.rect = toWorld.apply(rect)});

    DrawList::Clip clip;
    // The quad goes into the shared list but into no scene command, so it serves the clip alone.
    // `firstQuad` must be read before the quad is appended.
    clip.shape.push_back({.texture = &Texture::white(), .firstQuad = list.quads.size(), .quadCount = 1});
    list.quads.push_back(cornersOf({rect, kWholeTexture}, toWorld, {}));
    addClip(std::move(clip));
}

void Renderer::pushClip(Node& shape, const Affine& parentToWorld, bool inverted, float alphaThreshold) {
    if (!recording) return;
    // The scene's commands are set aside so that the visit collects the shape's commands on their
    // own. Its quads still go into the shared list, so their indices remain valid.
    std::vector<DrawList::Command> sceneCommands = std::exchange(list.commands, {});
    shape.visit(*this, parentToWorld);
    // The clip is added after the visit, so the shape itself is recorded under the enclosing clip
    // and not under its own.
    addClip({.shape = std::exchange(list.commands, std::move(sceneCommands)),
             .inverted = inverted,
             .alphaThreshold = alphaThreshold});
}

void Renderer::addClip(DrawList::Clip clip) {
    // Clips form a chain by index: the first gets 0 with `kNoClip` as parent, one nested in it
    // gets 1 with parent 0, and popping returns to 0. Popped clips stay in the list because
    // commands still refer to them.
    clip.parent = std::exchange(currentClip, static_cast<int>(list.clips.size()));
    list.clips.push_back(std::move(clip));
}

void Renderer::popClip() {
    // In a visit that is not recorded, pushes do nothing and the clip is `kNoClip`, so the
    // matching pops do nothing either.
    if (currentClip != DrawList::kNoClip) currentClip = list.clips[currentClip].parent;
}

void Renderer::render(Vec2 origin, std::chrono::steady_clock::time_point frameBegan) {
    if (Gpu* gpu = Gpu::acquire()) drawInto(*gpu, nullptr, origin, frameBegan);
}

Image Renderer::renderToImage() {
    Gpu* gpu = Gpu::acquire();
    if (!gpu) return {};
    if (!imageTarget) imageTarget = make<RenderTarget>();
    drawInto(*gpu, imageTarget.get(), {}, std::chrono::steady_clock::now());
    Image image = gpu->readPixels();
    // The picture is made opaque, whatever alpha the blending left behind.
    for (Color4B& pixel : image.pixels) pixel.a = 255;
    return image;
}

void Renderer::drawInto(Gpu& gpu, RenderTarget* target, Vec2 origin, std::chrono::steady_clock::time_point frameBegan) {
    // Preparations and cameras draw into other targets, so they come before the main pass begins.
    // Preparations go first because the cameras draw the same list, whose textures they may fill.
    for (const auto& prepare : list.preparations) prepare(gpu);
    for (const auto& [camera, toWorld] : cameras) camera->capture(gpu, list, toWorld, pixelsPerUnit(toWorld));

    if (target) {
        gpu.beginPass(*target, pixels, kBackdrop);
    } else {
        gpu.beginWindowPass({origin, pixels});
    }
    gpu.setView({{}, view});
    gpu.draw(list, kDefaultCamera);
    if (!target && std::chrono::steady_clock::now() - frameBegan < kSpareTime) gpu.drawUnmetCombination();
    drawCalls = gpu.takeDrawCalls();
    // Commands, clips and the references they hold are released here, so a second call without a
    // new recording draws no nodes.
    discardRecording();
}

}  // namespace engine
