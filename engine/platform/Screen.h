#pragma once

#include <string>
#include <variant>

#include "engine/core/Geometry.h"
#include "engine/scene/Application.h"

struct SDL_Window;

namespace engine {

/// The process's one window with its OpenGL ES 2 context, or the same without a display. It stays open to the end of
/// the process, because textures are freed at any time until then.
class Screen {
public:
    /// The screen, or the reason why there is none as one line for the player.
    using Opened = std::variant<Screen*, std::string>;

    static Opened openWindow(const std::string& title, Size size, const GLContextAttributes& attributes);
    static Opened openHeadless(Size size);
    /// Null until one is opened.
    static Screen* current();
    /// The current one; failing that a headless one. Null, and logged, when the machine has no GL.
    static Screen* acquire();

    bool isShown() const { return shown; }
    /// The pixels that the game covers: as many as its shape allows, centred in the window.
    Rect getGameArea() const;
    /// Where a point of the window, as the mouse reports it, lies in a design area that is shown in the game area.
    Vec2 toDesign(Vec2 windowPoint, Size design) const;
    /// Trims the window to the game's shape, unless it fills the display or the window manager insists on its size.
    void restoreShape();
    /// Shows what was drawn; waits for the display where that is possible.
    void present();
    void hide();

private:
    static Opened open(const std::string& title, Size size, const GLContextAttributes& attributes, bool shown);
    Size getWindowSize() const;
    Size getPixelSize() const;

    SDL_Window* window = nullptr;
    Size shape;
    Size lastTrimmed;
    bool shown = false;
};

/// The largest rectangle of a shape that fits a room, centred and on whole pixels.
Rect fitShape(Size shape, Size room);

}  // namespace engine
