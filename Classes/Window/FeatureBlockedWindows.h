#pragma once

// What the quests and collections buttons open until those features are activated.

#include "Window/Window.h"

/// A notice that a feature opens further on in the voyage. The close button is all it has.
class WindowFeatureBlocked : public Window {
public:
    void update() override {}

protected:
    WindowFeatureBlocked(std::string id, std::string layout, bool showAtOnce) : Window(std::move(id), showAtOnce) {
        setLayout(std::move(layout));
    }
};

class WindowQuestsBlocked final : public WindowFeatureBlocked {
public:
    explicit WindowQuestsBlocked(bool showAtOnce)
        : WindowFeatureBlocked("quests_blocked_pop", "res/popups/QuestsBlockedWnd", showAtOnce) {}
};

class WindowCollectionBlocked final : public WindowFeatureBlocked {
public:
    explicit WindowCollectionBlocked(bool showAtOnce)
        : WindowFeatureBlocked("collections_blocked_pop", "res/popups/CollectionsBlockedWnd", showAtOnce) {}
};
