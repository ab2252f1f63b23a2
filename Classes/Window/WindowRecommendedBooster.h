#pragma once

#include "Window/LevelWindow.h"
#include "game/base/GameResource.h"

/// The last offer before the fail popup: a fresh attempt with a booster, for coins in place of a life.
class WindowRecommendedBooster final : public LevelWindow {
public:
    explicit WindowRecommendedBooster(bool showAtOnce);

    void update() override;

private:
    void buyRecommendedBooster();
    void onClose() override;

    GameResource reward;
    bool bought = false;
};
