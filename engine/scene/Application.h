#pragma once

#include "engine/core/Std.h"

namespace engine {

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

/// The game as the platform sees it.
class Application {
public:
    virtual ~Application() = default;

    virtual GLContextAttributes glContextAttributes() const { return {}; }
    /// The director knows its frame size by now. Sets the design size and runs the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

/// The start-up hook: the game defines it, and the platform or the driver calls it once.
std::unique_ptr<Application> createApplication();

}  // namespace engine
