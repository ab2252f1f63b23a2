#pragma once

#include "engine/render/Gpu.h"
#include "engine/render/Node3D.h"
#include "engine/render/RenderTarget.h"

namespace engine {

/// A camera sees the nodes whose camera mask holds its flag.
enum CameraFlag : unsigned { kDefaultCamera = 1, kUserCamera1 = 2 };

/// A view of the scene. The scene's own camera shows the design area on the screen. Any other draws into a
/// RenderTarget, before the screen is drawn, in every frame in which it is visited.
class Camera final : public Node3D {
public:
    /// The scene's own.
    static Camera* create();
    /// Shows the rectangle from its own origin to `size`.
    static Camera* createOrthographic(const Size& size, float nearPlane, float farPlane);

    void setCameraFlag(CameraFlag newFlag) { flag = newFlag; }
    void setRenderTarget(RenderTarget* newTarget, Color4B newClearColor = {0, 0, 0, 0});

    void draw(Renderer& renderer, const Affine& toWorld) override;
    /// Called by the renderer once the whole frame is recorded.
    void capture(Gpu& gpu, const DrawList& frame, const Affine& toWorld, float pixelsPerUnit);

private:
    Matrix4 viewProjection(const Affine& toWorld) const;

    Size size;
    float nearPlane = -1;
    float farPlane = 1;
    CameraFlag flag = kDefaultCamera;
    RefPtr<RenderTarget> target;
    Color4B clearColor{0, 0, 0, 0};
    bool targetIsBlank = false;
};

}  // namespace engine
