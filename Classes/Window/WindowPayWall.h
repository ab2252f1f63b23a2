#pragma once

#include "Window/Window.h"

class LevelMarker;
struct PaywallParam;

/// Stands on a blocker, whose LevelMarker is the user data. It sells the way on, and shows how far the free ways have
/// come: the wait, and the friends' help or the hard levels.
class WindowPayWall final : public Window {
public:
    explicit WindowPayWall(bool showAtOnce);

    void update() override;

private:
    const LevelMarker* marker() const;
    int level() const;
    /// Without one in the content, an empty offer: it costs nothing.
    PaywallParam offer() const;

    void showFriends(engine::Node& places) const;
    void showHardLevels(engine::Node& places) const;
    void showCountdown(int seconds);

    void buyUnlock();
    void showLevel();

    void onShow() override;
    void onShowAnimationEnd() override;
    void onClose() override;

    bool bought = false;
    engine::Listener countdownListener;
};
