#pragma once

#include <string>

#include "Window/Window.h"

/// Where no ad network is connected, as on a desktop, the host has the game show this card in place of an
/// interstitial, so that what follows one (the offer to switch ads off) has a cause that the player saw. It stands for
/// as long as an advertisement would, and the player may skip it.
class SandboxAdCard final : public Window {
public:
    static constexpr float kSeconds = 5;

    explicit SandboxAdCard(bool showAtOnce);

    /// Opens the card over whatever shows, for the interstitial of that location.
    static void open(const std::string& location);

    void update() override {}

private:
    void onShow() override;
};
