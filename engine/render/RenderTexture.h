#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"

namespace engine {

/// A canvas that nodes are painted on, shown centred on the node's position. Painting is recorded and carried out when
/// the canvas is next drawn, so it works at any time, also without GL.
class RenderTexture final : public Node {
public:
    explicit RenderTexture(const Size& size);

    static RenderTexture* create(const Size& size);

    void clear(Color4B color);
    /// Paints a node and its children as they are now, as if its parent were the canvas (origin at the lower left).
    void paint(Node& node);
    void paint(Node& node, const Affine& parentToCanvas);

    void draw(Renderer& renderer, const Affine& toWorld) override;

private:
    void repaint(Gpu& gpu, const Size& pixels);

    Size size;
    RefPtr<RenderTarget> target;
    Color4B background{0, 0, 0, 0};
    std::vector<DrawList> strokes;
    std::optional<Size> paintedPixels;  // none while the target is out of date
};

}  // namespace engine
