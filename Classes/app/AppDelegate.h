#pragma once

#include "engine/Engine.h"

/// The game as the platform sees it: it opens the first scene, and pauses and resumes with the application.
class AppDelegate final : public engine::Application {
public:
    static constexpr auto EVENT_RESUME = "event_resume_game";

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
