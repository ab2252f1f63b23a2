#pragma once

#include "Window/Window.h"

class LevelMarker;
class ShooterGame;
class ShooterScene;

/// A popup over a running level, which keeps touches from the field while it shows.
class LevelWindow : public Window {
protected:
    LevelWindow(std::string id, bool showAtOnce);

    /// Both are null outside a level.
    static ShooterGame* field();
    static ShooterScene* levelScene();
    /// 0 outside a level.
    static int levelNumber();
    /// Null for a level that stands on no map.
    static LevelMarker* levelMarker();
    static bool isHardLevel();

    static void setSceneTouchEnabled(bool enabled);
    static void leaveLevel();
    /// Leaves a won level, so that the map can walk the player on from it.
    static void activateMap(int wonLevel);
    /// Opens the start popup over the level, from where it is played again in place.
    static void offerRestart();
};
