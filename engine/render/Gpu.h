#pragma once

#include <array>
#include <bitset>

#include "engine/render/DrawList.h"
#include "engine/render/GpuBuffer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class RenderTarget;

/// Column by column, as GL takes it.
using Matrix4 = std::array<float, 16>;

/// The graphics card while a frame is drawn. Custom drawing gets it from Renderer::addCustom and need not put anything
/// back afterwards:
///
///     gpu.use(*program);
///     gpu.setUniform("u_opacity", 0.5f);
///     gpu.bind(frame->getTexture());
///     gpu.setBlend(BlendMode::Add);
///     gpu.setAttribute(Attribute::Position, positions, 2);
///     gpu.drawTriangles(indices);
class Gpu {
public:
    /// Null when no GL context can be had.
    static Gpu* acquire();
    Gpu();

    void use(ShaderProgram& program);
    void setUniform(const std::string& name, float value);
    void bind(Texture& texture) { texture.bind(); }
    void setBlend(BlendMode blend);
    /// Feeds an attribute with floats; `stride` and `offset` are in bytes, for buffers that hold several attributes.
    void setAttribute(Attribute attribute, GpuBuffer& buffer, int floats, size_t stride = 0, size_t offset = 0);
    void drawTriangles(GpuBuffer& indices);

    /// Gives a target so many pixels, clears it and starts drawing into it.
    void beginPass(RenderTarget& target, Size pixels, Color4B clearColor);
    /// Clears the window and starts drawing into a part of it.
    void beginWindowPass(const Rect& pixels);
    /// Sets what the pass shows.
    void setViewProjection(const Matrix4& matrix) { viewProjection = matrix; }
    void setView(const Rect& view);
    /// Draws the commands of a list that a camera with this flag sees.
    void draw(const DrawList& list, unsigned cameraFlag);
    Image readPixels() const;

    /// Draw calls since the last time this was asked.
    int takeDrawCalls();

    /// Draws a transparent pixel into the pass with one combination of quad program and kind of texture that the
    /// window has not been drawn with yet, which leaves every pixel as it was; false once there is none left. A
    /// software graphics driver builds code for each new combination at its first draw, up to a tenth of a second,
    /// which a frame with time to spare takes better than the first frame of a scene.
    bool drawUnmetCombination();

private:
    void clear(const Rect& pixels, Color4B color);
    void drawIndices(GpuBuffer& indices, size_t count);
    void stage(const DrawList& list, std::span<const DrawList::Command* const> batch);
    /// By whether a texture is mipmapped and whether each of its sides is a power of two.
    static constexpr int kTextureKinds = 8;
    static constexpr int kQuadPrograms = 4;
    static int kindOf(const Texture& texture);
    /// Which of the quad programs draws the staged batch: by whether it is tinted and whether it is shrunk.
    int quadProgramFor(const Texture& texture) const;
    ShaderProgram& quadShader(int which);
    /// Of the view, in the pass that is drawn.
    float pixelsPerUnit() const;
    /// Whether quads that put so many texels on a unit of the view show the texture finer than its halved levels.
    Texture::Detail detailAt(float texelsPerUnit) const;
    void drawStaged(Texture& texture, ShaderProgram& shader, Texture::Detail detail = Texture::Detail::Full);
    void applyClip(const DrawList& list, int clip);
    void scissor(const Rect& rect) const;
    void writeStencil(const DrawList& list, const DrawList::Clip& clip, unsigned bit);

    RefPtr<ShaderProgram> quadShaders[kQuadPrograms];            // as quadProgramFor numbers them
    std::bitset<kQuadPrograms * kTextureKinds> metCombinations;  // that the window was drawn with
    std::array<RefPtr<Texture>, kTextureKinds> sampleTextures;
    bool drawingToWindow = false;
    RefPtr<ShaderProgram> stencilShader;
    ShaderProgram* program = nullptr;  // null while a broken one is in use
    GpuBuffer quadIndices{GpuBuffer::Kind::Indices};
    GpuBuffer quadVertices;
    std::vector<DrawList::Corners> staging;
    Matrix4 viewProjection{};
    Rect viewport;
    int drawCalls = 0;
};

}  // namespace engine
