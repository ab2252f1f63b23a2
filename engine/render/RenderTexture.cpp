/*
 * Records nodes into draw lists and replays them into a texture when needed. `paint` adds a stroke
 * and marks the target as out of date; `draw` queues `repaint` as a preparation, so the texture is
 * filled before the frame's own pass samples it. Strokes are kept after painting because a larger
 * size replays them from the start.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture::RenderTexture(const Size& size) : size(size), target(make<RenderTarget>(size)) {}

RenderTexture* RenderTexture::create(const Size& size) { return make<RenderTexture>(size); }

void RenderTexture::clear(Color4B color) {
    background = color;
    strokes.clear();
    paintedPixels.reset();
}

void RenderTexture::paint(Node& node) { paint(node, {}); }

void RenderTexture::paint(Node& node, const Affine& parentToCanvas) {
    // Only texts and models depend on the density, which is not known yet; this one does for dense displays too.
    constexpr float kAssumedDensity = 1.5f;
    Renderer recorder;
    recorder.beginFrame(size, size * kAssumedDensity);
    node.visit(recorder, parentToCanvas);
    strokes.push_back(recorder.takeRecording());
    paintedPixels.reset();
}

void RenderTexture::draw(Renderer& renderer, const Affine& toWorld) {
    if (!renderer.isRecording()) return;
    const Size pixels = size * renderer.pixelsPerUnit(toWorld);
    // The `RefPtr` keeps the canvas alive until the frame is drawn, which may be after it has left
    // the scene.
    renderer.addPreparation([self = RefPtr(this), pixels](Gpu& gpu) { self->repaint(gpu, pixels); });
    renderer.addQuad(*this, toWorld, target->getFrame()->getTexture(), {{-size.center(), size}, kWholeTarget});
}

void RenderTexture::repaint(Gpu& gpu, const Size& pixels) {
    // Repaints when the width has grown by at least one pixel: after 100, a request for 100.5 or
    // 60 keeps the picture, while 101 paints again.
    if (paintedPixels && paintedPixels->width + 1 > pixels.width) return;
    paintedPixels = pixels;
    // Preparations may draw into other targets, so they run before this pass begins.
    for (const DrawList& stroke : strokes) {
        for (const auto& prepare : stroke.preparations) prepare(gpu);
    }
    gpu.beginPass(*target, pixels, background);
    gpu.setView({{}, size});
    for (const DrawList& stroke : strokes) gpu.draw(stroke, kDefaultCamera);
}

}  // namespace engine
