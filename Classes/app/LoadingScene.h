#pragma once

#include "app/SceneType.h"
#include "app/WaitingScreen.h"

/// The overlay that covers a scene switch: the logo on the way to the menu or the map, and on the way into a level a
/// tip about a bubble that the player has already met.
class LoadingScene final : public WaitingScreen {
public:
    /// Dresses the one overlay for a switch to `type` and pushes it.
    static void push(SCENE_TYPE type);

    /// Lets the pictures go once the switch is over, since the one overlay stays.
    void onExit() override;

private:
    void show(SCENE_TYPE type);
    void showHelp();
};
