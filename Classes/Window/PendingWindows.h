#pragma once

// The popups of features that are not open yet. Each has its place in the registry and shows the same notice.

#include "Window/Window.h"

/// A friendly notice that something is not open yet.
class WindowPending : public Window {
public:
    /// The notice answers a tap. While the map opens popups by itself, it stays away.
    static bool isWanted();

    WindowPending(std::string id, bool showAtOnce);

    void update() override {}

protected:
    std::string getPanelName() const override { return "pending_pop"; }
    void onClosed() override { resumeMapEntry(); }
};
