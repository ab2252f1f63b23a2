#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "engine/platform/StepClock.h"

union SDL_Event;

namespace engine {

class Application;
class Scene;
class Screen;

/// Runs a launched game in a window. The mouse is the finger, Escape is the back key, a minimised window is the
/// background, and closing goes to the background first, which is where the game saves.
class MainLoop {
public:
    MainLoop(Application& application, Screen& screen) : application(application), screen(screen) {}

    /// Returns when the window is closed or the game has ended itself.
    void run();
    /// Handles the waiting input, then runs so many steps and shows the last.
    void runFrame(int steps);

private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event);
    void handleWindowChange(int change);
    void handleMouse(const SDL_Event& event);
    void setInBackground(bool background);
    void stepAndShow(int steps);
    /// The frame's time from its start to its steps' end, its drawing's end and its showing's end.
    void traceFrame(int steps, const std::array<Clock::time_point, 4>& times);

    Application& application;
    Screen& screen;
    StepClock stepClock;
    std::optional<Clock::time_point> lastResize;
    bool fingerDown = false;
    bool inBackground = false;
    const Scene* lastTracedScene = nullptr;
};

}  // namespace engine
