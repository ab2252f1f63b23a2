/*
 * Keeps the scene stack and advances the game one fixed step at a time. Pushing or replacing only
 * edits the stack; the next step compares its top with the running scene and switches, after the
 * scheduler has run and before physics and the visit. Objects kept for the frame are let go last.
 */
#include "engine/scene/Director.h"

#include "engine/core/Immortal.h"
#include "engine/files/Settings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

Director::Director() : renderer(std::make_unique<Renderer>()) {}
Director::~Director() = default;

void Director::pushScene(Scene* scene) {
    const RefPtr<Scene> held = scene;
    // A scene already on the stack moves to the top; `held` keeps it alive while its old entry is
    // erased.
    std::erase(stack, scene);
    stack.push_back(held);
}

void Director::replaceScene(Scene* scene) {
    if (!stack.empty()) {
        if (stack.back() == runningScene) cleanUpOnChange = true;
        stack.pop_back();
    }
    pushScene(scene);
}

void Director::changeScene() {
    const RefPtr<Scene> next = stack.back();
    if (runningScene) {
        runningScene->keepForFrame();
        runningScene->exit();
        if (std::exchange(cleanUpOnChange, false)) runningScene->cleanup();
    }
    runningScene = next;
    next->enter();
}

void Director::step() {
    if (!animating) return;
    ++frames;
    scheduler().step(kStep);
    if (!stack.empty() && stack.back() != runningScene) changeScene();
    if (runningScene && runningScene->getPhysicsWorld()) runningScene->getPhysicsWorld()->step(kStep);
    visitScene();
    settings().flush();
    Ref::releaseFrameObjects();
}

void Director::visitScene() {
    renderer->beginFrame(designSize);
    if (runningScene) runningScene->visit(*renderer, {});
}

Director& director() { return immortal<Director>(); }

}  // namespace engine
