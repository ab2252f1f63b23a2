/*
 * A popup that remembers a confirmed exit in one flag, cleared at each showing and read after
 * closing.
 */
#pragma once

#include "Window/Window.h"

/// Asks before the application ends.
class WindowQuiteGame final : public Window {
public:
    explicit WindowQuiteGame(bool showAtOnce);

    void update() override {}

private:
    void exitGame();
    void onShow() override { exitRequested = false; }
    void onClosed() override;

    bool exitRequested = false;
};
