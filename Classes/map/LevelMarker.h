#pragma once

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "map/GameMode.h"

class LevelMarkerView;

/// A level's place on a map. It lives for the process and mirrors the level's stored result; its view exists only while
/// its location is near the screen, and only a blocker with a view counts down.
class LevelMarker final : public engine::Ref {
public:
    static constexpr int NO_COMICS = -1;

    static LevelMarker* create(int id, int level, GameMode mode, engine::Vec2 position, const std::string& prefix);

    int getLevel() const { return level; }
    const std::string& getPrefix() const { return prefix; }
    GameMode getGameMode() const { return mode; }
    bool isBlocker() const { return mode == GameMode::Blocker; }
    bool isHard() const { return hard; }
    LEVEL_STATE getState() const { return state; }
    int getScore() const { return score; }
    int getStars() const { return stars; }
    bool isPassed() const { return score != 0; }
    /// Until a blocker opens by itself; 0 for one that is not the next step.
    int getSecondsLeft() const;

    /// Where the player's marker, a friend's marker and a daily quest's icon stand, in map units.
    engine::Vec2 getAvatarPos() const;
    engine::Vec2 getFriendAvatarPos() const;
    engine::Vec2 getDailyMarkerPos() const { return locationPosition + position; }
    /// What the marker shows on the map, in map units, and where its number stands (`LevelMarkerView`).
    engine::Rect getFootprint() const;
    engine::Rect getNumberBox() const;

    /// Takes its location's place on the map.
    void setPosition(engine::Vec2 placeOfLocation);
    void setLevelState(LEVEL_STATE value);
    /// Makes this the level to play next, and starts a blocker's wait.
    void setActive();
    /// Reads the level's stored result again.
    void updateProgressData();
    /// Stores the least result that passes the level, which is how a blocker opens.
    void storePassed(bool notifyMap);

    /// Builds the view, once; the caller gives it a parent.
    engine::Node* initViewer();
    void clearNode();
    /// Nothing without a view.
    void registerOnClickHandler(std::function<void()> handler);

    int locationId = -1;
    int comics = NO_COMICS;  ///< the chapter that plays before the level
    bool hard = false;

private:
    void setStarsCount(int count);
    void startCountdown();
    void stopCountdown();
    void updateTimer();

    int id = 0;
    int level = 0;
    std::string prefix;
    GameMode mode = GameMode::Classic;
    LEVEL_STATE state = LEVEL_STATE::LOCKED;
    int score = 0;
    int stars = 0;
    engine::Vec2 position;  // inside the location
    engine::Vec2 locationPosition;
    int64_t unlockTime = 0;  // seconds since the epoch
    engine::RefPtr<LevelMarkerView> view;
    engine::Timer countdown;
};
