#pragma once

#include "Window/LevelWindow.h"

/// The result of a won level, which the scene has already stored; the user data is its GameProgressInfo. Closing leads
/// to the level's reward, or to the map.
class WindowLevelComplete : public LevelWindow {
public:
    explicit WindowLevelComplete(bool showAtOnce)
        : WindowLevelComplete("level_complete_pop", "res/popups/LevelCompleteWnd", showAtOnce) {}

    void update() override;

protected:
    WindowLevelComplete(std::string id, std::string layout, bool showAtOnce);

    int getScore() const;

private:
    void build() override;
    void onShow() override { log(); }
    void onShown() override;
    void onClose() override;
    void onClosed() override;

    /// Whether the level has earned the daily quest an item.
    bool showQuestItem();
    void showStars(int stars);
    /// Counts a hard level towards the blocker that holds the player up.
    static void completeLevel();
    static void log();

    bool questItemShown = false;
};

/// The same for a player who earns pearls.
class WindowLevelCompleteWithPearls final : public WindowLevelComplete {
public:
    explicit WindowLevelCompleteWithPearls(bool showAtOnce)
        : WindowLevelComplete("level_complete_with_pearls_pop", "res/popups/LevelCompleteWithPearlsWnd", showAtOnce) {}

    void update() override;
};
