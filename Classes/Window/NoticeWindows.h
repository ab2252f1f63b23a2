#pragma once

// Two popups that no flow of the game opens at present: the offer of reminders and the terms of service.

#include "Window/Window.h"

/// Offers local reminders; closing it goes on to the map.
class WindowPushNotification final : public Window {
public:
    explicit WindowPushNotification(bool showAtOnce);

    void update() override {}

private:
    void accept();
    void onClosed() override;
};

/// Asks the player to accept the terms of service and the privacy policy, each ticked apart, before the game goes on.
class WindowTermsOfService final : public Window {
public:
    explicit WindowTermsOfService(bool showAtOnce);

    void update() override;

private:
    void onTermsToggle();
    void onPrivacyToggle();
    static void onTermsClick();
    static void onPrivacyClick();
    void accept();

    bool termsTicked = false;
    bool privacyTicked = false;
};
