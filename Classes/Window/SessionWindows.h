#pragma once

// The notices about the social session and the network. The scenes open them.

#include "Window/Window.h"

/// A session notice pops up where it stands instead of dropping in, since one often replaces another.
class SessionWindow : public Window {
public:
    void update() override {}
    void animationShow() override;
    bool checkCompleteAnimationShow() const override { return true; }

protected:
    SessionWindow(std::string id, bool showAtOnce, std::string layout);
};

/// Shows while the session changes, and starts the change: a logout when connected, else a login.
class WindowFbConnecting final : public SessionWindow {
public:
    static WindowFbConnecting* getInstance() { return keptInstance<WindowFbConnecting>(true); }
    explicit WindowFbConnecting(bool showAtOnce);

    void update() override;

private:
    static void connect();
    static void disconnect();

    void onShown() override;
    void onClose() override;

    bool actionStarted = false;
    engine::Timer action;
};

class WindowFbConnectOk final : public SessionWindow {
public:
    explicit WindowFbConnectOk(bool showAtOnce)
        : SessionWindow("fb_connect_ok", showAtOnce, "res/fb_popups/fbConnectOK") {}
};

class WindowFbConnectFailed final : public SessionWindow {
public:
    explicit WindowFbConnectFailed(bool showAtOnce);
};

class WindowFbDisconnected final : public SessionWindow {
public:
    explicit WindowFbDisconnected(bool showAtOnce)
        : SessionWindow("fb_disconnected", showAtOnce, "res/fb_popups/fbDisconnected") {}
};

class WindowNoInternet final : public Window {
public:
    explicit WindowNoInternet(bool showAtOnce) : Window("networkError", showAtOnce) {
        setLayout("res/fb_popups/networkError");
    }

    void update() override {}
};
