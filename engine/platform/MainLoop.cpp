/*
 * Turns real time into game steps and SDL events into touches, the back key and background
 * changes. Each round of the loop measures the time passed, asks the step clock how many steps are
 * due, handles the queued events and then steps and draws. Whether the game is in the background
 * and whether a finger is down are shared by the event handlers and the loop: they decide which
 * events reach the game and whether it steps at all.
 */
#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <thread>

#include "engine/core/Trace.h"
#include "engine/events/Input.h"
#include "engine/files/Settings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

using Seconds = std::chrono::duration<double>;

// Trimming the window while its edge is still being dragged would fight the player's hand.
constexpr Seconds kResizeSettleTime{0.5};
constexpr int kBackgroundWaitMilliseconds = 250;

}  // namespace

void MainLoop::run() {
    Clock::time_point last = Clock::now();
    while (!director().hasEnded()) {
        // Given null, SDL leaves the event it woke for in the queue, so runFrame still finds it.
        // The timeout lets the loop look at hasEnded even when no event comes.
        if (inBackground) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMilliseconds);
        const Clock::time_point now = Clock::now();
        // The time is taken in the background too but not handed to the step clock, so coming back
        // after a minute does not make that minute due as steps.
        const Seconds passed = now - std::exchange(last, now);
        const int steps = inBackground ? 0 : stepClock.advance(passed.count());
        // A frame without a step would show nothing new.
        if (steps == 0 && !inBackground) std::this_thread::sleep_for(Seconds(stepClock.secondsUntilNextStep()));
        runFrame(steps);
    }
    screen.hide();
    // Does nothing if the loop ended while already in the background, hence the flush of its own
    // below.
    setInBackground(true);
    settings().flush();
}

void MainLoop::runFrame(int steps) {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    if (lastResize && Clock::now() - *lastResize > kResizeSettleTime) {
        lastResize.reset();
        screen.restoreShape();
    }
    // The steps were counted before the events were handled, and one of those may just have
    // minimised the window.
    if (steps > 0 && !inBackground) stepAndShow(steps);
}

void MainLoop::stepAndShow(int steps) {
    const Clock::time_point start = Clock::now();
    const Rect area = screen.getGameArea();
    Renderer& renderer = director().getRenderer();
    director().setFrameSize(area.size);
    // Of several steps only the last is recorded for drawing: with three due, two run here and the
    // third after recordNextFrame.
    for (int step = 1; step < steps; ++step) director().step();
    renderer.recordNextFrame(area.size);
    director().step();
    const Clock::time_point stepped = Clock::now();
    renderer.render(area.origin, start);
    const Clock::time_point drawn = Clock::now();
    screen.present();
    if (tracing()) traceFrame(steps, {start, stepped, drawn, Clock::now()});
}

void MainLoop::traceFrame(int steps, const std::array<Clock::time_point, 4>& times) {
    const auto milliseconds = [&](size_t from) { return Seconds(times[from + 1] - times[from]).count() * 1000; };
    trace("frame %.1f steps %d step %.1f draw %.1f show %.1f", Seconds(times[3] - times[0]).count() * 1000, steps,
          milliseconds(0), milliseconds(1), milliseconds(2));
    // The first frame that shows a scene.
    const Scene* scene = director().getRunningScene();
    if (scene && scene != std::exchange(lastTracedScene, scene)) trace("scene %s", scene->getName().c_str());
}

void MainLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return director().end();
        case SDL_WINDOWEVENT: return handleWindowChange(event.window.event);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return handleMouse(event);
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE && !inBackground) input().keyReleased(KeyCode::Back);
            return;
    }
}

void MainLoop::handleWindowChange(int change) {
    switch (change) {
        case SDL_WINDOWEVENT_MINIMIZED: return setInBackground(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return setInBackground(false);
        // Every further resize restarts the wait, so runFrame trims only once the size has been
        // left alone for the settle time.
        case SDL_WINDOWEVENT_RESIZED: lastResize = Clock::now(); return;
    }
}

void MainLoop::handleMouse(const SDL_Event& event) {
    const auto toDesign = [this](int x, int y) { return screen.toDesign(Vec2(x, y), director().getVisibleSize()); };
    if (event.type == SDL_MOUSEMOTION) {
        if (fingerDown) input().touchMoved(toDesign(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT || inBackground) return;

    const Vec2 point = toDesign(event.button.x, event.button.y);
    if (tracing()) trace("touch %s %.0f %.0f", event.type == SDL_MOUSEBUTTONUP ? "up" : "down", point.x, point.y);
    if (event.type == SDL_MOUSEBUTTONUP) {
        // A release counts only after a press that began inside the design area; one that started
        // on the bars beside it is dropped.
        if (std::exchange(fingerDown, false)) input().touchEnded(point);
    } else if (!fingerDown && Rect({}, director().getVisibleSize()).contains(point)) {
        fingerDown = true;
        input().touchBegan(point);
    }
}

void MainLoop::setInBackground(bool background) {
    if (std::exchange(inBackground, background) == background) return;
    if (!background) return application.applicationWillEnterForeground();

    // Clearing the flag here means that a button released later ends no touch a second time.
    if (std::exchange(fingerDown, false)) input().touchCancelled();
    application.applicationDidEnterBackground();
    settings().flush();  // no step follows that would store what the game has just saved
}

}  // namespace engine
