#pragma once

#include "Window/SavePanel.h"
#include "Window/Window.h"

/// Lets the player choose between the device's progress and the backend's. Closing it in any way but by choosing the
/// backend's keeps the device's.
class WindowSave final : public Window {
public:
    explicit WindowSave(bool showAtOnce);

    void update() override;

private:
    void useLocalSave() { choose(false); }
    void useServerSave() { choose(true); }
    void choose(bool server);

    void onShow() override;
    void onClose() override;
    void onClosed() override;

    bool useServer = false;
    std::optional<SavePanel> devicePanel;
    std::optional<SavePanel> serverPanel;
};
