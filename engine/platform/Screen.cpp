/*
 * Opens the SDL window with its OpenGL ES context and converts between window, pixel and design
 * coordinates. Both ways of opening start a video driver first, then share one path that creates
 * the window and fills the single immortal Screen; until that succeeds its window is null, which
 * counts as no screen. Mouse points are measured in window units and drawing in pixels, which
 * differ on dense displays, so each fits the game's shape into its own size.
 */
#include "engine/platform/Screen.h"

#include <SDL.h>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kSmallestScale = 0.5f;

/// Null takes the driver that the environment names.
bool startVideo(const char* driver) {
    // Signals belong to whoever hosts the engine.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that brings the window to the front also reaches the game as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The override priority lets a driver named here win over one set in the environment.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

/// Without a display the library would fall back on a driver that shows nothing, after noisily trying the others.
bool startDisplay() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return startVideo(nullptr);
    // A variable that is set but empty counts as not set.
    const auto isSet = [](const char* variable) { return SDL_getenv(variable) && *SDL_getenv(variable); };
    return (isSet("DISPLAY") && startVideo("x11")) || (isSet("WAYLAND_DISPLAY") && startVideo("wayland"));
}

// SDL reads these values when it creates the window and the context, so they have to be set before
// both.
void askForContext(const GLContextAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // GLX refuses the default, 1
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

std::string failure(const char* what) { return std::string(what) + " (" + SDL_GetError() + ")"; }

}  // namespace

// The tighter side decides the scale. A shape of 480 by 852 in a room of 1001 by 852 gets scale 1,
// and the 521 spare columns put its left edge at 260, rounded down from 260.5.
Rect fitShape(Size shape, Size room) {
    const float scale = std::min(room.width / shape.width, room.height / shape.height);
    const Size size(std::round(shape.width * scale), std::round(shape.height * scale));
    return {{std::floor((room.width - size.width) / 2), std::floor((room.height - size.height) / 2)}, size};
}

Screen::Opened Screen::openWindow(const std::string& title, Size size, const GLContextAttributes& attributes) {
    // The desktop would otherwise file the window under the name of the hosting program.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", title.c_str(), SDL_FALSE);
    if (!startDisplay()) return "there is no display to open a window on";
    return open(title, size, attributes, true);
}

Screen::Opened Screen::openHeadless(Size size) {
    if (!startVideo("offscreen")) return failure("there is no off-screen video driver");
    return open({}, size, {}, false);
}

Screen::Opened Screen::open(const std::string& title, Size size, const GLContextAttributes& attributes, bool shown) {
    askForContext(attributes);
    const Uint32 flags = shown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                          size.height, SDL_WINDOW_OPENGL | flags);
    if (!window || !SDL_GL_CreateContext(window)) {
        // The reason is put together before the window is destroyed, since further SDL calls may
        // replace the error text.
        const std::string reason = failure("OpenGL ES 2 is not available");
        if (window) SDL_DestroyWindow(window);
        return reason;
    }
    if (shown) {
        SDL_SetWindowMinimumSize(window, size.width * kSmallestScale, size.height * kSmallestScale);
        SDL_GL_SetSwapInterval(1);
        SDL_StopTextInput();
    }

    Screen& screen = immortal<Screen>();
    screen.window = window;
    screen.shape = size;
    screen.shown = shown;
    return &screen;
}

Screen* Screen::current() {
    Screen& screen = immortal<Screen>();
    return screen.window ? &screen : nullptr;
}

Screen* Screen::acquire() {
    if (!current()) {
        const Opened opened = openHeadless({1, 1});
        if (const auto* reason = std::get_if<std::string>(&opened)) logError("Cannot draw: %s", reason->c_str());
    }
    return current();
}

Size Screen::getWindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return Size(width, height);
}

Size Screen::getPixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return Size(width, height);
}

Rect Screen::getGameArea() const { return fitShape(shape, getPixelSize()); }

Vec2 Screen::toDesign(Vec2 windowPoint, Size design) const {
    const Size windowSize = getWindowSize();
    const Rect area = fitShape(shape, windowSize);
    // The mouse counts y from the top, the design area from the bottom. In a window of 960 by 852
    // with a shape of 480 by 852 the area starts at x 240, so the point (480, 0) becomes (240,
    // 852): the middle of the design's upper edge.
    const Vec2 inArea = Vec2(windowPoint.x, windowSize.height - windowPoint.y) - area.origin;
    return {inArea.x / area.size.width * design.width, inArea.y / area.size.height * design.height};
}

void Screen::restoreShape() {
    const Size size = getWindowSize();
    // A window that is back at the size last trimmed was probably put there by the window manager;
    // trimming it again could go on forever.
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN) || size == lastTrimmed) return;
    const Size trimmed = fitShape(shape, size).size;
    // A window of 600 by 852 is cut to 480 by 852 for a shape of that size; the resize this causes
    // ends here, as nothing is left to trim.
    if (trimmed == size) return;
    lastTrimmed = size;
    SDL_SetWindowSize(window, trimmed.width, trimmed.height);
}

void Screen::present() { SDL_GL_SwapWindow(window); }

void Screen::hide() { SDL_HideWindow(window); }

}  // namespace engine
