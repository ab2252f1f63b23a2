#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

namespace engine {

class Gpu;

/// A rectangle of a texture laid over a rectangle of a node. `uv` runs down from the top left of `area`.
struct Quad {
    Rect area;
    Rect uv;
};

/// The whole of a texture, and of one that was drawn into, whose rows run upwards.
inline constexpr Rect kWholeTexture{0, 0, 1, 1};
inline constexpr Rect kWholeTarget{0, 1, 1, -1};

/// What a visit of the scene leaves behind: plain data in world coordinates that can be drawn at any later time.
struct DrawList {
    static constexpr int kNoClip = -1;

    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color4B color;
    };
    using Corners = std::array<Vertex, 4>;

    /// Neighbouring quads that share all their state, or one piece of custom drawing.
    struct Command {
        RefPtr<Texture> texture;
        BlendMode blend = BlendMode::Normal;
        float globalZ = 0;
        unsigned cameraMask = 0;
        int clip = kNoClip;
        size_t firstQuad = 0;
        size_t quadCount = 0;
        /// How finely its quads show the texture: the fewest texels that any of them puts on a unit of the view, along
        /// the coarser of its sides. 0 when not known, which counts as finest.
        float texelsPerUnit = 0;
        std::function<void(Gpu&)> custom;
    };

    /// An upright rectangle where that will do, else a shape for the stencil buffer.
    struct Clip {
        int parent = kNoClip;
        std::optional<Rect> rect;
        std::vector<Command> shape;
        bool inverted = false;
        /// A shape's pixel counts when its alpha reaches this; at 1 or more every quad of the shape counts whole.
        float alphaThreshold = 0.5f;
    };

    std::vector<Corners> quads;
    std::vector<Command> commands;
    std::vector<Clip> clips;
    /// Drawing into textures that the commands go on to use.
    std::vector<std::function<void(Gpu&)>> preparations;
};

}  // namespace engine
