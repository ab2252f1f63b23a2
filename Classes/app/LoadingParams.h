#pragma once

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "shooter/boosters/Boosters.h"

/// What a scene switch carries: it prepares the new scene just before that is pushed, and finishes just after.
class BaseLoadingParams : public engine::Ref {
public:
    static BaseLoadingParams* create();

    virtual void preActivate();
    virtual void postActivate();
    void clear();

    std::function<void()> preActivateCallback;
    std::function<void()> postActivateCallback;
};

/// Back to the map from a level: when it opened the next one, the player's avatar starts on the level just played.
class GlobalMapSceneLoadingParams final : public BaseLoadingParams {
public:
    static GlobalMapSceneLoadingParams* create();

    void setLevel(int playedLevel);
    void preActivate() override;

private:
    int level = 1;
};

/// Into a level, with what the player chose to take along.
class ShooterSceneLoadingParams final : public BaseLoadingParams {
public:
    static ShooterSceneLoadingParams* create();

    void preActivate() override;

    int level = 1;
    std::vector<BOOSTERS> boosters;
    bool piranhaAvailable = false;
    bool piranhaChosen = false;
};
