#pragma once

#include <cstdint>

#include "Window/Window.h"

/// Asks the player to rate the game in the store: at a first level, then at every level that the period divides,
/// once a level, until the player has rated it.
class WindowRateGame final : public Window {
public:
    static WindowRateGame* getInstance() { return keptInstance<WindowRateGame>(); }
    /// Whether the map should ask at the player's current level.
    static bool checkRateGameNeeded();

    explicit WindowRateGame(bool showAtOnce);

    void update() override;

private:
    bool isDue(int level) const;
    void rateGame();
    void onShow() override;
    void onClose() override;
    void onClosed() override { resumeMapEntry(); }

    uint16_t firstLevel;
    uint16_t period;  ///< 0 asks at the first level only
    uint16_t promptLevel = 0;
    bool rated = false;
};
