/*
 * Turns a posed model into a flat picture and puts that picture into the 2D draw list as one quad.
 * `draw` poses the meshes, measures the result, settles the size of the sprite's own render
 * target, and records two things: a preparation that later calls `paint`, and the quad that shows
 * the target's texture. `paint` fills the target from the portrait handed to it and from
 * `targetPixels`, which `draw` has set before. The pictures in `textures` run parallel to the
 * model's meshes, and posing pairs them by index.
 */
#include "engine/render/Sprite3D.h"

#include <GLES2/gl2.h>

#include "engine/core/Immortal.h"
#include "engine/render/Portrait.h"
#include "engine/render/Renderer.h"
#include "engine/render/Space.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

constexpr float kOutlineWidth = 2.4f;  // design units on the screen, whatever the model's scale
constexpr float kSupersampling = 2;
// Caps the texels along the longer side of the model. Margins and rounding come on top: 1536
// texels grow to at most 1539 with the margins, and so to 1568 in the texture.
constexpr float kLargestSide = 1536;
// The texture grows in steps and never shrinks, so that a moving model does not replace it every frame.
constexpr float kGrowthStep = 32;

// Positions arrive already posed, so only the projection is left to do. Two values carry weights
// for the fragment shader: the third texture coordinate blends from plain white (0) to the picture
// (1), and the colour's alpha from the flat base colour (0) to the full shading (1).
constexpr const char* kVertexShader = R"(
uniform mat4 u_viewProjection;
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_color;
attribute vec3 a_texCoord;
varying vec3 v_normal;
varying vec4 v_color;
varying vec3 v_texCoord;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_normal = a_normal;
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// A warm sun from the upper left, a violet shade with a soft edge, and the sea's light on the right rim.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D u_texture;
varying vec3 v_normal;
varying vec4 v_color;
varying vec3 v_texCoord;
const vec3 kToSun = vec3(-0.42, 0.60, 0.68);
const vec3 kShade = vec3(0.78, 0.70, 0.80);
const vec3 kSunlight = vec3(1.0, 0.96, 0.84);
const vec3 kRimLight = vec3(0.78, 0.96, 1.0);
void main() {
    vec3 base = v_color.rgb * mix(vec3(1.0), texture2D(u_texture, v_texCoord.xy).rgb, v_texCoord.z);
    vec3 normal = normalize(v_normal);
    float sun = dot(normal, kToSun);
    vec3 color = base * mix(kShade, vec3(1.0), smoothstep(0.10, 0.34, sun)) * (0.95 + 0.06 * sun);
    color = mix(color, kSunlight, 0.17 * smoothstep(0.86, 0.97, sun));
    float rim = smoothstep(0.42, 0.66, 1.0 - normal.z) * smoothstep(0.15, 0.75, normal.x + 0.25 * normal.y);
    color = mix(color, kRimLight, 0.32 * rim);
    gl_FragColor = vec4(mix(base, color, v_color.a), 1.0);
})";

ShaderProgram& toonShader() {
    auto& shader = immortal<RefPtr<ShaderProgram>>();
    if (!shader) shader = make<ShaderProgram>("toon", kVertexShader, kFragmentShader);
    return *shader;
}

// With a step of 32, 33 becomes 64 while 64 stays 64.
float roundUp(float value, float step) { return std::ceil(value / step) * step; }

}  // namespace

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    Sprite3D* sprite = make<Sprite3D>();
    return sprite->initWithFile(modelFile) ? sprite : nullptr;
}

bool Sprite3D::initWithFile(const std::string& modelFile) {
    model = Model::load(modelFile);
    // One empty slot per mesh, which also drops pictures set for an earlier model. Without a model
    // the list is empty, so the loop in `setMeshTexture` ends before it would touch the null
    // model.
    textures.assign(model ? model->meshes.size() : 0, nullptr);
    return model != nullptr;
}

void Sprite3D::setTexture(std::string_view image) {
    // A missing picture overwrites the old ones with null, which leaves the meshes in their vertex
    // colours.
    std::ranges::fill(textures, SpriteFrameCache::instance().get(image));
}

bool Sprite3D::setMeshTexture(std::string_view mesh, std::string_view image) {
    bool found = false;
    for (size_t i = 0; i < textures.size(); ++i) {
        // Several meshes can share a name, so the search goes on after a match. The result speaks
        // of the mesh alone, not of whether the picture was found.
        if (model->meshes[i].name != mesh && model->meshes[i].jointName != mesh) continue;
        textures[i] = SpriteFrameCache::instance().get(image);
        found = true;
    }
    return found;
}

Portrait Sprite3D::pose(const Matrix4& turn, float seconds, float outlineWidth) const {
    Portrait portrait;
    if (!model) return portrait;
    const std::vector<glm::mat4> joints = model->poseAt(seconds);
    for (size_t i = 0; i < model->meshes.size(); ++i) {
        const Model::Mesh& mesh = model->meshes[i];
        // The joint's matrix applies first and the turn second. A mesh without texture coordinates
        // gets no picture even if its slot holds one.
        portrait.add(mesh, toGlm(turn) * joints[mesh.joint], mesh.hasUv ? textures[i].get() : nullptr, outlineWidth);
    }
    return portrait;
}

Size Sprite3D::getModelSize() const {
    // No turn, time zero and no outline: the size depends neither on how the node is rotated nor
    // on the current animation time.
    const Portrait portrait = pose(toMatrix4(glm::mat4(1)), 0, 0);
    if (portrait.getBatches().empty()) return {};
    const glm::vec3 extent = portrait.getHigh() - portrait.getLow();
    return {extent.x, extent.y};
}

void Sprite3D::draw(Renderer& renderer, const Affine& toWorld) {
    if (!renderer.isRecording() || getDisplayedOpacity() == 0 || toWorld.scale() == 0) return;
    // The outline is divided by the scale because it is scaled up again with the quad: at scale 2
    // it is 1.2 units wide here. A scale of zero must have been turned away before this.
    Portrait portrait = pose(toMatrix4(depthTransformOf(*this)), animationTime, kOutlineWidth / toWorld.scale());
    if (portrait.getBatches().empty()) return;

    // The picture's edges keep to a fixed grid of texels, or the parts that stand still would shimmer.
    const glm::vec2 extent = portrait.getHigh() - portrait.getLow();
    // Texels per unit of the model. At 1.5 pixels a unit, a model 200 units long gets 3; one of
    // 1024 units is held to 1536 / 1024 = 1.5.
    const float density =
        std::min(renderer.pixelsPerUnit(toWorld) * kSupersampling, kLargestSide / std::max(extent.x, extent.y));
    // Counted in whole texels, with one spare on each side for the edge. From -10.3 to 10.3 at
    // density 3, `low` is -32 and `used` is 64.
    const glm::vec2 low = glm::floor(glm::vec2(portrait.getLow()) * density) - 1.0f;
    const glm::vec2 used = glm::ceil(glm::vec2(portrait.getHigh()) * density) + 1.0f - low;
    targetPixels = {std::max(targetPixels.width, roundUp(used.x, kGrowthStep)),
                    std::max(targetPixels.height, roundUp(used.y, kGrowthStep))};
    // Must exist before the quad below takes its texture and before `paint` begins its pass.
    if (!target) target = make<RenderTarget>();

    const Vec2 corner = Vec2(low.x, low.y) / density;
    // The preparation runs later, so it holds a reference that keeps the sprite alive and owns the
    // portrait. The area spans the whole target, not just the used part, so that a texel stays 1 /
    // density units wide.
    renderer.addPreparation(
        [self = RefPtr(this), portrait = std::move(portrait), area = Rect(corner, targetPixels / density)](Gpu& gpu) {
            self->paint(gpu, portrait, area);
        });
    // Only the used corner of the target is shown. OpenGL's first row is the bottom one, so the
    // quad's top edge reads at `share.height` and the negative height runs down to 0.
    const Size share(used.x / targetPixels.width, used.y / targetPixels.height);
    renderer.addQuad(*this, toWorld, target->getFrame()->getTexture(),
                     {{corner, Size(used.x, used.y) / density}, {0, share.height, share.width, -share.height}});
}

void Sprite3D::paint(Gpu& gpu, const Portrait& portrait, const Rect& area) {
    using Vertex = Portrait::Vertex;
    gpu.beginPass(*target, targetPixels, {0, 0, 0, 0});
    // The view looks along negative z, so the nearest point is the one with the highest z. Depths
    // from -20 to 30 give planes at -31 and 21; the extra unit keeps the outermost faces from
    // being clipped.
    gpu.setViewProjection(toMatrix4(glm::ortho(area.minX(), area.maxX(), area.minY(), area.maxY(),
                                               -portrait.getHigh().z - 1, -portrait.getLow().z + 1)));
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    gpu.use(toonShader());
    for (const Portrait::Batch& batch : portrait.getBatches()) {
        // White leaves the vertex colours as they are, so one shader serves meshes with and
        // without a picture.
        gpu.bind(batch.texture ? *batch.texture : Texture::white());
        vertices.assign(batch.vertices);
        indices.assign(batch.indices);
        gpu.setAttribute(Attribute::Position, vertices, 3, sizeof(Vertex), offsetof(Vertex, position));
        gpu.setAttribute(Attribute::Normal, vertices, 3, sizeof(Vertex), offsetof(Vertex, normal));
        gpu.setAttribute(Attribute::Color, vertices, 4, sizeof(Vertex), offsetof(Vertex, color));
        gpu.setAttribute(Attribute::TexCoord, vertices, 3, sizeof(Vertex), offsetof(Vertex, texCoord));
        gpu.drawTriangles(indices);
    }
    // This state outlasts the pass and would otherwise make later flat drawing subject to depth.
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
