/*
 * Turns the segments of a bolt shape into a mesh of quads and draws it with a shared shader. Every
 * change to the shape only marks the mesh as stale; the next recorded draw rebuilds it and queues
 * the actual drawing for later.
 */
#include "shooter/effects/ClightningBoltSprite.h"

using namespace engine;

namespace fx {
namespace {

constexpr float kTrunkWidth = 12.0f;
constexpr float kBranchWidthRatio = 0.3f;
constexpr float kBranchAlphaRatio = 0.4f;
constexpr float kGlowScale = 8.0f;  // the segment itself is only the middle eighth of its picture

/// All bolts share one program for as long as any of them lives.
CGLProgramWithUnifos* initProgram() {
    // The sprites hold the strong references, so the program goes with the last bolt and is loaded
    // again for the next.
    static WeakPtr<CGLProgramWithUnifos> shared;
    if (!shared) shared = make<CGLProgramWithUnifos>("shaders/lightningBolt.vsh", "shaders/lightningBolt.fsh");
    return shared;
}

}  // namespace

ClightningBoltSprite::ClightningBoltSprite() : program(initProgram()) { setImage("lightingSeg.png"); }

void ClightningBoltSprite::setStartAndEnd(Vec2 start, Vec2 end) {
    shape.setStartAndEnd(start, end);
    meshIsStale = true;
}

void ClightningBoltSprite::genLighting() {
    shape.genSeges();
    meshIsStale = true;
}

void ClightningBoltSprite::doJitter() {
    shape.doJitter();
    meshIsStale = true;
}

void ClightningBoltSprite::genMesh() {
    const Rect uv = getSpriteFrame()->getUvRect();
    Cmesh mesh;
    for (const auto& segment : shape.getSegments()) {
        const auto depth = static_cast<float>(segment->branchID);
        // A branchID of 1 gives a width of 3.6 and an alpha of 0.4; 2 gives 1.08 and 0.16.
        const float width = kTrunkWidth * std::pow(kBranchWidthRatio, depth);
        const Vec2 across = segment->getRightNormal() * (width / 2 * kGlowScale);
        const Vec2 along = segment->getVec() * (kGlowScale / 2);
        const Vec2 middle = segment->getMidPoint();
        mesh.addQuad(
            {middle + along + across, middle + along - across, middle - along - across, middle - along + across}, uv,
            {1, 1, 1, std::pow(kBranchAlphaRatio, depth)});
    }
    indexVBO.submit(mesh);
}

void ClightningBoltSprite::draw(Renderer& renderer, const Affine&) {
    // Returning before the exchange leaves the mesh marked stale for a later draw.
    if (!renderer.isRecording() || !getSpriteFrame()) return;
    if (std::exchange(meshIsStale, false)) genMesh();
    // The strong reference keeps the sprite alive until the renderer runs the command.
    renderer.addCustom(*this, [self = RefPtr(this)](Gpu& gpu) { self->onDraw(gpu); });
}

void ClightningBoltSprite::onDraw(Gpu& gpu) {
    program->use(gpu);
    // An opacity of 255 gives 1.2, and one of 80 about 0.38.
    program->passUnifoValue1f(gpu, "u_opacity", static_cast<float>(getOpacity()) / 255 * opacityGain);
    gpu.bind(getSpriteFrame()->getTexture());
    gpu.setBlend(BlendMode::Add);
    indexVBO.draw(gpu);
}

}  // namespace fx
