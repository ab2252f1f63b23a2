/*
 * Lets a camera with a render target register itself when it is drawn, and later replays the
 * recorded frame into that target, limited to the commands whose mask holds its flag.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/render/Space.h"

namespace engine {

Camera* Camera::create() { return make<Camera>(); }

Camera* Camera::createOrthographic(const Size& size, float nearPlane, float farPlane) {
    Camera* camera = create();
    camera->size = size;
    camera->nearPlane = nearPlane;
    camera->farPlane = farPlane;
    return camera;
}

void Camera::setRenderTarget(RenderTarget* newTarget, Color4B newClearColor) {
    target = newTarget;
    clearColor = newClearColor;
    // A new target or clear colour needs at least one pass, even if nothing is in view.
    targetIsBlank = false;
}

void Camera::draw(Renderer& renderer, const Affine& toWorld) {
    if (target) renderer.addCamera(*this, toWorld);
}

void Camera::capture(Gpu& gpu, const DrawList& frame, const Affine& toWorld, float pixelsPerUnit) {
    const bool seesNothing =
        std::ranges::none_of(frame.commands, [this](const auto& command) { return command.cameraMask & flag; });
    // The first empty frame still clears the target of its old picture; further empty ones are
    // skipped until something is seen again.
    if (std::exchange(targetIsBlank, seesNothing) && seesNothing) return;

    gpu.beginPass(*target, target->getFrame()->getSize() * pixelsPerUnit, clearColor);
    gpu.setViewProjection(viewProjection(toWorld));
    gpu.draw(frame, flag);
}

Matrix4 Camera::viewProjection(const Affine& toWorld) const {
    const glm::mat4 lens = glm::ortho(0.0f, size.width, 0.0f, size.height, nearPlane, farPlane);
    return toMatrix4(lens * glm::inverse(toGlm(toWorld) * depthTransformOf(*this)));
}

}  // namespace engine
