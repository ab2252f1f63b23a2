/*
 * Plays draw lists through OpenGL ES 2. The commands that a camera sees are sorted by depth,
 * neighbours with equal state are joined into batches, and each batch is copied to a staging
 * vector, uploaded and drawn with a shader variant chosen for its quads. Clips turn into a scissor
 * rectangle and stencil bits. A pass has to be begun and a view set before drawing, since the
 * scissor, the shader variant and the texture detail are worked out from both. Custom commands run
 * in between and use the same public methods.
 */
#include "engine/render/Gpu.h"

#include <GLES2/gl2.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Immortal.h"
#include "engine/core/Text.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Space.h"

namespace engine {
namespace {

// As many as 16-bit indices can address.
constexpr size_t kMaxQuadsPerCall = 16384;
constexpr unsigned kStencilBits = 8;

constexpr const char* kQuadVertexShader = R"(
uniform mat4 u_viewProjection;
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
})";

// Without a graphics card each of the two options costs about a tenth of a frame, so a batch gets only what it needs.
// The bias picks the larger of the two nearest mipmaps, so a picture is never magnified from a smaller one.
constexpr const char* kQuadFragmentShader = R"(
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
#if SHRUNK
    gl_FragColor = texture2D(u_texture, v_texCoord, -0.49);
#else
    gl_FragColor = texture2D(u_texture, v_texCoord);
#endif
#if TINTED
    gl_FragColor *= v_color;
#endif
})";

// A discarded fragment does not reach the stencil buffer, so the fragments that are left mark the
// shape.
constexpr const char* kStencilFragmentShader = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying highp vec2 v_texCoord;
void main() {
    if (u_alphaThreshold < 1.0 && texture2D(u_texture, v_texCoord).a < u_alphaThreshold) discard;
    gl_FragColor = vec4(0.0);
})";

std::vector<uint16_t> quadCornerIndices() {
    std::vector<uint16_t> indices;
    for (size_t quad = 0; quad < kMaxQuadsPerCall; ++quad) {
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4,
        // 6, 7. The last index of all is 16383 * 4 + 3 = 65535.
        for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
    }
    return indices;
}

void pointAttribute(Attribute attribute, int components, GLenum type, size_t stride, size_t offset) {
    const auto index = static_cast<GLuint>(attribute);
    glEnableVertexAttribArray(index);
    // GL ties the attribute to the vertex buffer bound at this moment, so that must be bound
    // beforehand. Types other than float are normalised: a colour byte of 255 arrives as 1.0.
    glVertexAttribPointer(index, components, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// Depth and camera mask need not match, as sorting and filtering are over by the time this is
// asked. A custom command never begins a shared batch.
bool shareDrawCall(const DrawList::Command& a, const DrawList::Command& b) {
    return !a.custom && a.texture == b.texture && a.blend == b.blend && a.clip == b.clip;
}

Rect intersection(const Rect& a, const Rect& b) {
    const Vec2 low(std::max(a.minX(), b.minX()), std::max(a.minY(), b.minY()));
    const Vec2 high(std::min(a.maxX(), b.maxX()), std::min(a.maxY(), b.maxY()));
    // Rectangles that do not meet give a size of zero rather than a negative one, and a scissor of
    // that size hides everything.
    return {low, {std::max(high.x - low.x, 0.0f), std::max(high.y - low.y, 0.0f)}};
}

}  // namespace

// The instance is built at the first success, so the constructor can already make GL calls.
Gpu* Gpu::acquire() { return Screen::acquire() ? &immortal<Gpu>() : nullptr; }

Gpu::Gpu() : stencilShader(make<ShaderProgram>("stencil", kQuadVertexShader, kStencilFragmentShader)) {
    quadIndices.assign(quadCornerIndices());
    glDisable(GL_DITHER);
}

void Gpu::use(ShaderProgram& shader) {
    // An array left enabled by the previous program could still point into a buffer that is too
    // short or gone by now.
    for (const Attribute attribute : {Attribute::Position, Attribute::Color, Attribute::TexCoord, Attribute::Normal}) {
        glDisableVertexAttribArray(static_cast<GLuint>(attribute));
    }
    program = shader.use() ? &shader : nullptr;
    // The view reaches a program only here. A view set later takes effect with the next use().
    if (program) glUniformMatrix4fv(program->uniformLocation("u_viewProjection"), 1, GL_FALSE, viewProjection.data());
}

void Gpu::setUniform(const std::string& name, float value) {
    if (program) glUniform1f(program->uniformLocation(name), value);
}

void Gpu::setBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    // Colours are premultiplied, hence GL_ONE for the source in Normal. Add leaves the alpha of
    // the target alone. Erase scales the target by one minus the source's alpha, and Mask by that
    // alpha.
    switch (blend) {
        case BlendMode::Normal: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Add: return glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        case BlendMode::Erase: return glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Mask: return glBlendFunc(GL_ZERO, GL_SRC_ALPHA);
    }
}

void Gpu::setAttribute(Attribute attribute, GpuBuffer& buffer, int floats, size_t stride, size_t offset) {
    buffer.bind();
    pointAttribute(attribute, floats, GL_FLOAT, stride, offset);
}

void Gpu::drawTriangles(GpuBuffer& indices) { drawIndices(indices, indices.byteSize() / sizeof(uint16_t)); }

void Gpu::drawIndices(GpuBuffer& indices, size_t count) {
    if (!program || count == 0) return;
    indices.bind();
    // Indices are read from the start of the bound buffer. To draw later quads, drawStaged moves
    // the attribute offsets instead.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls;
}

int Gpu::takeDrawCalls() { return std::exchange(drawCalls, 0); }

void Gpu::beginPass(RenderTarget& target, Size pixels, Color4B clearColor) {
    drawingToWindow = false;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A framebuffer needs at least one pixel each way, so a size that rounds to 0 becomes 1.
    const int width = std::clamp(static_cast<int>(std::lround(pixels.width)), 1, largest);
    const int height = std::clamp(static_cast<int>(std::lround(pixels.height)), 1, largest);
    target.bind(width, height);
    clear(Rect(0, 0, width, height), premultiplied(clearColor));
}

void Gpu::beginWindowPass(const Rect& pixels) {
    drawingToWindow = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    clear(pixels, {0, 0, 0, 255});
}

void Gpu::clear(const Rect& pixels, Color4B color) {
    // Kept for the rest of the pass: scissor, readPixels and pixelsPerUnit work from it.
    viewport = pixels;
    glViewport(pixels.minX(), pixels.minY(), pixels.size.width, pixels.size.height);
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    // glClear heeds the scissor but not the viewport, so it reaches the whole framebuffer. This
    // counts on draw() leaving the scissor test off.
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gpu::setView(const Rect& view) {
    viewProjection = toMatrix4(glm::ortho(view.minX(), view.maxX(), view.minY(), view.maxY()));
}

Image Gpu::readPixels() const {
    Image image = Image::filled(viewport.size.width, viewport.size.height, {});
    // Pixels of four bytes meet GL's default row alignment whatever the width.
    glReadPixels(viewport.minX(), viewport.minY(), image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // GL delivers the bottom row first while an image starts at the top, so rows are swapped end
    // for end. The middle row of an odd height stays put.
    for (int row = 0; row < image.height / 2; ++row) {
        std::swap_ranges(&image.at(0, row), &image.at(0, row) + image.width, &image.at(0, image.height - 1 - row));
    }
    return image;
}

void Gpu::draw(const DrawList& list, unsigned cameraFlag) {
    std::vector<const DrawList::Command*> order;
    std::vector<Texture*> textures;
    for (const DrawList::Command& command : list.commands) {
        if (!(command.cameraMask & cameraFlag)) continue;
        // These pointers lead into the list, which must not change until the draw is over.
        order.push_back(&command);
        if (command.texture) textures.push_back(command.texture);
    }
    Texture::decodeTogether(textures);
    // Stable, so that commands of equal depth keep the order of the visit and overlap as intended
    // there.
    std::ranges::stable_sort(order, {}, &DrawList::Command::globalZ);

    int clip = DrawList::kNoClip;
    for (auto first = order.begin(); first != order.end();) {
        const DrawList::Command& command = **first;
        // Only direct neighbours are joined. Reaching past a command in between would change what
        // covers what.
        const auto end =
            std::find_if(first + 1, order.end(), [&](auto* next) { return !shareDrawCall(command, *next); });
        // The clip goes before the blend mode and the staging, because writing a stencil shape
        // overwrites both.
        if (clip != command.clip) applyClip(list, clip = command.clip);
        setBlend(command.blend);
        if (command.custom) {
            command.custom(*this);
        } else {
            stage(list, {first, end});
            const int which = quadProgramFor(*command.texture);
            float finest = command.texelsPerUnit;
            // The smallest value decides for the batch, and an unknown 0 wins over all others: 0
            // and 2 give 0, which asks for full detail.
            for (auto shared = first; shared != end; ++shared) finest = std::min(finest, (*shared)->texelsPerUnit);
            drawStaged(*command.texture, quadShader(which), detailAt(finest));
            // Only batches in the state that drawUnmetCombination draws with count as met.
            if (drawingToWindow && command.blend == BlendMode::Normal && clip == DrawList::kNoClip) {
                metCombinations.set(which * kTextureKinds + kindOf(*command.texture));
            }
        }
        first = end;
    }
    // Leaves scissor and stencil tests off for the next pass and its clear.
    applyClip(list, DrawList::kNoClip);
}

void Gpu::stage(const DrawList& list, std::span<const DrawList::Command* const> batch) {
    staging.clear();
    for (const DrawList::Command* command : batch) {
        const auto quads = std::span(list.quads).subspan(command->firstQuad, command->quadCount);
        staging.insert(staging.end(), quads.begin(), quads.end());
    }
}

// The first matrix element is the horizontal scale. A view 800 units wide gives 2 / 800 = 0.0025,
// and on 1600 pixels that makes 0.0025 * 1600 / 2 = 2 pixels per unit.
float Gpu::pixelsPerUnit() const { return std::abs(viewProjection[0]) * viewport.size.width / 2; }

Texture::Detail Gpu::detailAt(float texelsPerUnit) const {
    return texelsPerUnit < Texture::kTexelsPerPixelHalved * pixelsPerUnit() ? Texture::Detail::Full
                                                                            : Texture::Detail::Halved;
}

int Gpu::quadProgramFor(const Texture& texture) const {
    const float pixelsPerUnit = this->pixelsPerUnit();
    const auto isTinted = [](const DrawList::Corners& quad) { return quad[0].color != Color4B{}; };
    // Compares squared diagonals, so the bound of 2 stands for a reduction by the square root of
    // 2. A 100 by 100 texture counts as shrunk on 70 by 70 pixels (20000 > 19600) but not on 71 by
    // 71 (20000 < 20164).
    const auto isShrunk = [&](const DrawList::Corners& quad) {
        const Vec2 uv = quad[2].uv - quad[0].uv;
        const Vec2 texels(uv.x * texture.getWidth(), uv.y * texture.getHeight());
        const Vec2 pixels = (quad[2].position - quad[0].position) * pixelsPerUnit;
        return texels.lengthSquared() > 2 * pixels.lengthSquared();  // from here on GL would take a smaller mipmap
    };
    // One such quad decides for the whole batch. Tinted adds 2 and shrunk adds 1, so both together
    // are program 3.
    return std::ranges::any_of(staging, isTinted) * 2 + std::ranges::any_of(staging, isShrunk);
}

ShaderProgram& Gpu::quadShader(int which) {
    RefPtr<ShaderProgram>& shader = quadShaders[which];
    if (!shader) {
        // The options go in front of the source, each on a line of its own as the preprocessor
        // demands.
        const std::string options = format("\n#define TINTED %d\n#define SHRUNK %d\n", which / 2, which % 2);
        shader = make<ShaderProgram>("quads", kQuadVertexShader, options + kQuadFragmentShader);
    }
    return *shader;
}

int Gpu::kindOf(const Texture& texture) {
    const auto isPowerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
    // A mipmapped texture of 256 by 100 is kind 4 + 2 + 0 = 6.
    return texture.isMipmapped() * 4 + isPowerOfTwo(texture.getWidth()) * 2 + isPowerOfTwo(texture.getHeight());
}

bool Gpu::drawUnmetCombination() {
    // Sides of 2 and 3 stand for powers of two and the rest; transparent black leaves what it is drawn over.
    static constexpr std::array<int, 2> kSides{3, 2};
    for (int combination = 0; combination < kQuadPrograms * kTextureKinds; ++combination) {
        if (metCombinations.test(combination)) continue;
        // Set before anything can fail, so a combination that is skipped below is not tried again.
        metCombinations.set(combination);
        // Combination 13 is program 1 with kind 5: mipmapped, 3 wide and 2 high.
        const int kind = combination % kTextureKinds;
        RefPtr<Texture>& sample = sampleTextures[kind];
        if (!sample) {
            const Image pixels = Image::filled(kSides[kind / 2 % 2], kSides[kind % 2], {0, 0, 0, 0});
            sample = make<Texture>(pixels, kind >= 4 ? Texture::Use::Fixed : Texture::Use::Editable);
            sample->bind();
        }
        // A driver that cannot mipmap such a side has no such kind to meet.
        if (kindOf(*sample) != kind) continue;
        const int which = combination / kTextureKinds;
        const Color4B tint = which / 2 ? Color4B{255, 255, 255, 255} : Color4B{};
        const Vec2 corner(-1, -1);
        // Under the identity view the pass spans -1 to 1, so one pixel of an 800 wide viewport is
        // 2 / 800.
        const float pixel = 2 / std::max(viewport.size.width, 1.0f);
        staging.assign(1,
                       {DrawList::Vertex{corner, {0, 0}, tint}, DrawList::Vertex{corner + Vec2(pixel, 0), {1, 0}, tint},
                        DrawList::Vertex{corner + Vec2(pixel, pixel), {1, 1}, tint},
                        DrawList::Vertex{corner + Vec2(0, pixel), {0, 1}, tint}});
        // Swapped before drawStaged, whose use() uploads the matrix, and put back so that the
        // caller's view survives.
        const Matrix4 view = std::exchange(viewProjection, toMatrix4(glm::mat4(1)));
        setBlend(BlendMode::Normal);
        drawStaged(*sample, quadShader(which));
        viewProjection = view;
        return true;
    }
    return false;
}

void Gpu::drawStaged(Texture& texture, ShaderProgram& shader, Texture::Detail detail) {
    using Vertex = DrawList::Vertex;
    use(shader);
    texture.bind(detail);
    quadVertices.assign(staging);
    // Uploads the quads and leaves their buffer bound for the attribute pointers below. Binding
    // the indices in between does not disturb it, as they have a slot of their own.
    quadVertices.bind();
    // 20000 quads take two calls, of 16384 and 3616. Each call starts again at index 0 with its
    // attributes moved on to its first quad.
    for (size_t first = 0; first < staging.size(); first += kMaxQuadsPerCall) {
        const size_t start = first * sizeof(DrawList::Corners);
        pointAttribute(Attribute::Position, 2, GL_FLOAT, sizeof(Vertex), start + offsetof(Vertex, position));
        pointAttribute(Attribute::TexCoord, 2, GL_FLOAT, sizeof(Vertex), start + offsetof(Vertex, uv));
        pointAttribute(Attribute::Color, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), start + offsetof(Vertex, color));
        drawIndices(quadIndices, 6 * std::min(staging.size() - first, kMaxQuadsPerCall));
    }
}

// Each shape of a chain of clips marks one bit of the stencil buffer; a pixel shows when all bits are as wanted.
void Gpu::applyClip(const DrawList& list, int clip) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    std::optional<Rect> rect;
    unsigned shapes = 0;
    unsigned wantedBits = 0;
    // Goes from the innermost clip outwards. Rectangles shrink into one, while shapes take bits 0,
    // 1 and so on, up to eight. A plain shape inside an inverted one wants bit 0 set and bit 1
    // clear: value 1 under mask 3.
    for (; clip != DrawList::kNoClip; clip = list.clips[clip].parent) {
        const DrawList::Clip& link = list.clips[clip];
        if (link.rect) {
            rect = intersection(*link.rect, rect.value_or(*link.rect));
        } else if (shapes < kStencilBits) {
            const unsigned bit = 1u << shapes++;
            writeStencil(list, link, bit);
            if (!link.inverted) wantedBits |= bit;
        }
    }
    if (shapes > 0) {
        // The test is still on from writeStencil. From here the bits are only compared, no longer
        // written.
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(wantedBits), (1u << shapes) - 1);
    }
    // Comes last, so that the scissor does not cut into the writing of the shapes.
    if (rect) scissor(*rect);
}

void Gpu::scissor(const Rect& rect) const {
    const auto pixelAt = [this](float x, float y) {
        // From clip space to a share of the viewport: in a view from 0 to 800, x = 200 lies at
        // -0.5, which is 0.25 and thus pixel 400 of 1600.
        const glm::vec2 fraction = glm::vec2(toGlm(viewProjection) * glm::vec4(x, y, 0, 1)) / 2.0f + 0.5f;
        const glm::vec2 size(viewport.size.width, viewport.size.height);
        return glm::ivec2(glm::round(glm::clamp(fraction, 0.0f, 1.0f) * size));
    };
    const glm::ivec2 low = pixelAt(rect.minX(), rect.minY());
    const glm::ivec2 size = glm::max(pixelAt(rect.maxX(), rect.maxY()) - low, 0);
    glEnable(GL_SCISSOR_TEST);
    // The scissor box counts from the corner of the framebuffer, not of the viewport, so the
    // viewport's origin is added.
    glScissor(viewport.minX() + low.x, viewport.minY() + low.y, size.x, size.y);
}

void Gpu::writeStencil(const DrawList& list, const DrawList::Clip& clip, unsigned bit) {
    glEnable(GL_STENCIL_TEST);
    // The mask also limits the clear below, so the bits of shapes already written stay.
    glStencilMask(bit);
    glClear(GL_STENCIL_BUFFER_BIT);
    // Passes everywhere, so each shape is marked in full, regardless of the other shapes in the
    // chain.
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    setBlend(BlendMode::Normal);  // under which the shader's transparent black changes no colour
    use(*stencilShader);
    // Uniform values stay with the program, so this outlasts the repeated use() in drawStaged.
    setUniform("u_alphaThreshold", clip.alphaThreshold);
    for (const DrawList::Command& command : clip.shape) {
        if (command.custom) continue;
        stage(list, std::array{&command});
        drawStaged(*command.texture, *stencilShader, detailAt(command.texelsPerUnit));
    }
}

}  // namespace engine
