#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// The scene stack and the fixed step that moves the whole game.
class Director {
public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr float kStep = 1.0f / kStepsPerSecond;

    Director();
    ~Director();

    /// The window in pixels; zero until the platform has made one.
    Size getFrameSize() const { return frameSize; }
    void setFrameSize(Size pixels) { frameSize = pixels; }
    /// The design area, which is stretched over the whole frame.
    Size getVisibleSize() const { return designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setDesignResolutionSize(Size size) { designSize = size; }

    /// Scene changes take effect in the next step. A push exits the old scene without clean-up, a replace with it.
    /// Nothing is ever popped, so the stack keeps each scene only once.
    void runWithScene(Scene* scene) { pushScene(scene); }
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene; }

    /// While the animation is stopped, `step` does nothing.
    void stopAnimation() { animating = false; }
    void startAnimation() { animating = true; }
    bool isAnimating() const { return animating; }
    /// Asks the main loop to leave, as closing the window does.
    void end() { ended = true; }
    bool hasEnded() const { return ended; }

    /// One 1/60 s: scheduler, scene change, physics, a visit of the tree, stored settings, the frame's objects.
    /// The visit records draw commands when the renderer is set to record.
    void step();
    /// The visit alone, for drawing the present state again.
    void visitScene();
    uint64_t getTotalFrames() const { return frames; }
    Renderer& getRenderer() { return *renderer; }

private:
    void changeScene();

    Size frameSize;
    Size designSize;
    std::vector<RefPtr<Scene>> stack;
    RefPtr<Scene> runningScene;
    bool cleanUpOnChange = false;
    bool animating = true;
    bool ended = false;
    uint64_t frames = 0;
    std::unique_ptr<Renderer> renderer;
};

Director& director();

}  // namespace engine
