#pragma once

#include "engine/render/SpriteFrame.h"

namespace engine {

/// A texture that can be drawn into, with depth and stencil. Its rows run upwards, so a sprite shows it upside down.
class RenderTarget final : public Ref {
public:
    /// The size is in design units; the pixels behind it follow the display.
    explicit RenderTarget(const Size& size = {});
    ~RenderTarget() override;

    SpriteFrame* getFrame() const { return frame.get(); }

    /// Needs a GL context. The pixels are lost when their number changes.
    void bind(int width, int height);

private:
    RefPtr<SpriteFrame> frame;
    unsigned framebuffer = 0;
    unsigned depthStencil = 0;
};

}  // namespace engine
