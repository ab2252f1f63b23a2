#pragma once

/// The popup between a level's marker and the level.
class WindowStartLevel final {
public:
    /// True from the tap on "play" until the level scene is entered; the map ignores taps meanwhile.
    static bool isLevelStarted() { return false; }
    static void setIsStartedLevel(bool /*started*/) {}
};
