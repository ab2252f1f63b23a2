#pragma once

#include "app/WaitingScreen.h"

/// Covers the start of the game's controllers, and opens the first real scene: the main menu, or on the very first
/// launch the opening comic and then level 1.
class SplashScene final : public WaitingScreen {
public:
    static engine::Scene* createScene();
    /// Null once another scene runs.
    static SplashScene* getCurInstance();
    SplashScene();

    /// Leaves for the main menu, or the first level on the very first launch.
    void showGame();

private:
    void onEnter() override;

    void runNext(void (SplashScene::*step)());
    void initGameController();
    void showComics();
    void firstLaunch();
    /// There are no terms to accept in this game: it goes straight on.
    void showTermsOfService();
};
