#pragma once

#include <chrono>
#include <span>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Node;
class RenderTarget;

/// A node's displayed colour and opacity, times a colour of its own.
Color4B tintOf(const Node& node, Color4B own = {});

/// Collects what the nodes of a scene want drawn, and draws it in as few calls as their order allows: by global z, and
/// in the order of the visit within one z.
///
/// The scene is visited every step, because being on screen is game state, but most visits record nothing. Recording
/// needs no GL context; only the two render functions do.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Has the next visit recorded, for a frame of so many pixels.
    void recordNextFrame(const Size& pixels) { requestedPixels = pixels; }
    /// Starts a visit. Unless it is to be recorded, it only updates what is on screen.
    void beginFrame(const Size& view);
    /// Starts a visit that is recorded.
    void beginFrame(const Size& view, const Size& pixels);

    /// Draws the recorded frame, once, into the window, with its lower left corner at that pixel. A frame that has
    /// taken little time since it began also readies what later frames may need (Gpu::drawUnmetCombination).
    void render(Vec2 origin = {}, std::chrono::steady_clock::time_point frameBegan = std::chrono::steady_clock::now());
    /// Draws the recorded frame off screen; needs no window or display. Empty when the machine has no GL.
    Image renderToImage();
    /// Of the last frame that was drawn.
    int getDrawCalls() const { return drawCalls; }

    bool isRecording() const { return recording; }
    /// Whether a node of this size touches the view. One without a size counts as a point.
    bool isInView(const Size& size, const Affine& toWorld) const;
    /// How many pixels one unit of a node covers.
    float pixelsPerUnit(const Affine& toWorld) const;

    /// The owner gives the global z and the camera mask. `color` is not premultiplied. How finely the quads show the
    /// texture (DrawList::Command::texelsPerUnit) is measured, unless the owner knows better.
    void addQuads(const Node& owner, const Affine& toWorld, Texture& texture, std::span<const Quad> quads,
                  Color4B color, BlendMode blend = BlendMode::Normal, std::optional<float> finest = {});
    /// The fewest texels of a texture that any of the quads of a node puts on a unit of the view, along the coarser of
    /// its two sides, as the graphics card judges it.
    static float texelsPerUnit(const Texture& texture, const Affine& toWorld, std::span<const Quad> quads);
    /// The same in the owner's displayed colour and opacity.
    void addQuad(const Node& owner, const Affine& toWorld, Texture& texture, const Quad& quad,
                 BlendMode blend = BlendMode::Normal);
    /// Drawing of the owner's own, run in its place among the quads. The owner is kept alive until then.
    void addCustom(Node& owner, std::function<void(Gpu&)> draw);
    /// Drawing into a texture, run before everything else.
    void addPreparation(std::function<void(Gpu&)> draw);
    /// A camera that looks at this frame besides the scene's own.
    void addCamera(Camera& camera, const Affine& toWorld);

    /// Until the matching popClip, only what falls inside a rectangle of a node shows. Clips nest.
    void pushClip(const Rect& rect, const Affine& toWorld);
    /// The same for the opaque parts of a node, or for all but those.
    void pushClip(Node& shape, const Affine& parentToWorld, bool inverted, float alphaThreshold = 0.5f);
    void popClip();

    /// Hands over what was recorded, for a texture that is painted once and drawn later.
    DrawList takeRecording();

private:
    struct CameraView {
        RefPtr<Camera> camera;
        Affine toWorld;
    };

    void discardRecording();
    void addClip(DrawList::Clip clip);
    void drawInto(Gpu& gpu, RenderTarget* target, Vec2 origin, std::chrono::steady_clock::time_point frameBegan);

    Size view;
    Size pixels;
    std::optional<Size> requestedPixels;
    bool recording = false;
    int currentClip = DrawList::kNoClip;
    int drawCalls = 0;
    DrawList list;
    std::vector<CameraView> cameras;
    // Kept from one picture to the next: GL drivers may hold on to the memory of a target that is deleted.
    RefPtr<RenderTarget> imageTarget;
};

}  // namespace engine
