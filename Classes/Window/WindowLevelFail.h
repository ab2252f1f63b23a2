#pragma once

#include "Window/LevelWindow.h"

/// The end of a lost attempt. Showing it costs a life; it leads to the start popup or to the map.
class WindowLevelFail final : public LevelWindow {
public:
    static WindowLevelFail* getInstance() { return keptInstance<WindowLevelFail>(); }
    /// Reports the attempt on the running field as lost.
    static void log();

    explicit WindowLevelFail(bool showAtOnce);

    void update() override;
    void clearRestartChoice() { restartChosen = false; }

private:
    void build() override;
    void onShow() override;
    void onShown() override;
    void onClose() override;
    void onClosed() override;

    bool restartChosen = false;
};
