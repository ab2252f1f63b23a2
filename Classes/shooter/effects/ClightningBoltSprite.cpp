#include "shooter/effects/ClightningBoltSprite.h"

using namespace engine;

namespace fx {
namespace {

constexpr float kTrunkWidth = 12.0f;
constexpr float kBranchWidthRatio = 0.3f;
constexpr float kBranchAlphaRatio = 0.4f;
constexpr float kGlowScale = 8.0f;  // the segment itself is only the middle eighth of its picture
constexpr float kOpacityGain = 1.2f;

struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    std::array<float, 4> color;
};

/// All bolts share one program for as long as any of them lives.
ShaderProgram* initProgram() {
    static WeakPtr<ShaderProgram> shared;
    if (!shared) shared = ShaderProgram::createWithFiles("shaders/lightningBolt.vsh", "shaders/lightningBolt.fsh");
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
    std::vector<Vertex> corners;
    std::vector<uint16_t> triangles;
    for (const auto& segment : shape.getSegments()) {
        const auto depth = static_cast<float>(segment->branchID);
        const float width = kTrunkWidth * std::pow(kBranchWidthRatio, depth);
        const Vec2 across = segment->getRightNormal() * (width / 2 * kGlowScale);
        const Vec2 along = segment->getVec() * (kGlowScale / 2);
        const Vec2 middle = segment->getMidPoint();
        const std::array color{1.0f, 1.0f, 1.0f, std::pow(kBranchAlphaRatio, depth)};

        for (const size_t corner : {0, 1, 2, 0, 2, 3})
            triangles.push_back(static_cast<uint16_t>(corners.size() + corner));
        corners.push_back({middle + along + across, {uv.minX(), uv.minY()}, color});
        corners.push_back({middle + along - across, {uv.minX(), uv.maxY()}, color});
        corners.push_back({middle - along - across, {uv.maxX(), uv.maxY()}, color});
        corners.push_back({middle - along + across, {uv.maxX(), uv.minY()}, color});
    }
    vertices.assign(corners);
    indices.assign(triangles);
}

void ClightningBoltSprite::draw(Renderer& renderer, const Affine&) {
    if (!renderer.isRecording() || !getSpriteFrame()) return;
    if (std::exchange(meshIsStale, false)) genMesh();
    renderer.addCustom(*this, [self = RefPtr(this)](Gpu& gpu) { self->onDraw(gpu); });
}

void ClightningBoltSprite::onDraw(Gpu& gpu) {
    gpu.use(*program);
    gpu.setUniform("u_opacity", static_cast<float>(getOpacity()) / 255 * kOpacityGain);
    gpu.bind(getSpriteFrame()->getTexture());
    gpu.setBlend(BlendMode::Add);
    gpu.setAttribute(Attribute::Position, vertices, 2, sizeof(Vertex), offsetof(Vertex, position));
    gpu.setAttribute(Attribute::TexCoord, vertices, 2, sizeof(Vertex), offsetof(Vertex, texCoord));
    gpu.setAttribute(Attribute::Color, vertices, 4, sizeof(Vertex), offsetof(Vertex, color));
    gpu.drawTriangles(indices);
}

}  // namespace fx
