#pragma once

#include "Window/Window.h"

/// Refills the lives, on the map or in a level: for coins, from friends or for a video.
class WindowFillLives final : public Window {
public:
    explicit WindowFillLives(bool showAtOnce);

    void update() override;

private:
    void buyLives();
    void earn();
    void onShow() override;
    void onClose() override;

    bool noLivesLeft = false;
};
