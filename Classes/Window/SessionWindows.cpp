/*
 * Session notices that grow in place, and the one that starts a login or logout itself.
 * `WindowFbConnecting` schedules the change once it has been shown, and the next `update` after
 * that closes it.
 */
#include "Window/SessionWindows.h"

#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr int kConnectingPriority = 1;
constexpr int kOutcomePriority = 2;
constexpr float kStartScale = 0.1f;
constexpr float kGrowSeconds = 0.25f;
// Lets the popup appear before the Java side takes over the screen.
constexpr float kActionDelay = 0.3f;

}  // namespace

SessionWindow::SessionWindow(std::string id, bool showAtOnce, std::string layout) : Window(std::move(id), showAtOnce) {
    setLayout(std::move(layout));
    priority = kOutcomePriority;
}

// Sets the full state of the panel before growing it, since a hide leaves it shrunk and faded out.
void SessionWindow::animationShow() {
    if (!panel) return;
    panel->stopAllActions();
    panel->setPosition({});
    panel->setOpacity(255);
    panel->setScale(kStartScale);
    panel->runAction(
        act::sequence(act::scaleTo(kGrowSeconds, getTargetScale()), act::call([this] { onShowAnimationEnd(); })));
}

WindowFbConnecting::WindowFbConnecting(bool showAtOnce)
    : SessionWindow("fb_connecting", showAtOnce, "res/fb_popups/fbConnectingPop") {
    priority = kConnectingPriority;
}

void WindowFbConnecting::update() {
    // `show()` calls `update` before `onShown`, so the flag is still false then and the popup
    // survives its own opening.
    if (panel && actionStarted) close();
}

void WindowFbConnecting::connect() { SocialManager::getInstance()->login(); }

void WindowFbConnecting::disconnect() { SocialManager::getInstance()->logout(); }

void WindowFbConnecting::onShown() {
    // A change already under way is not started again; the flag stays false, so `update` does not
    // close the popup.
    if (SocialManager::connection == SESSION_CONNECTING) return;
    actionStarted = true;
    // Login or logout is chosen now, by the state at the show, not when the delay ends.
    action = scheduler().after(kActionDelay, SocialManager::connection == SESSION_CONNECTED ? disconnect : connect);
}

void WindowFbConnecting::onClose() {
    // Cleared for the next show, whose first `update` would otherwise close the popup before it
    // starts anything.
    actionStarted = false;
    action.reset();
}

WindowFbConnectFailed::WindowFbConnectFailed(bool showAtOnce)
    : SessionWindow("fb_connect_failed", showAtOnce, "res/fb_popups/fbConnectFailed") {
    onButton("FBconnect", [this] {
        FBconnect();
        animationHide();
    });
}
