#pragma once

// What the quests and collections buttons open until those features are activated.

#include "Window/Window.h"

/// A notice that a feature opens further on in the voyage, and at which level. The close button is all it has.
class WindowFeatureBlocked : public Window {
public:
    void update() override {}

protected:
    /// `openingLevel` names the configuration's number of the level whose win opens the feature.
    WindowFeatureBlocked(std::string id, std::string layout, std::string openingLevel, bool showAtOnce)
        : Window(std::move(id), showAtOnce), openingLevel(std::move(openingLevel)) {
        setLayout(std::move(layout));
    }

    void build() override;

private:
    std::string openingLevel;
};

class WindowQuestsBlocked final : public WindowFeatureBlocked {
public:
    explicit WindowQuestsBlocked(bool showAtOnce)
        : WindowFeatureBlocked("quests_blocked_pop", "res/popups/QuestsBlockedWnd", "quests_available_after",
                               showAtOnce) {}
};

class WindowCollectionBlocked final : public WindowFeatureBlocked {
public:
    explicit WindowCollectionBlocked(bool showAtOnce)
        : WindowFeatureBlocked("collections_blocked_pop", "res/popups/CollectionsBlockedWnd",
                               "collections_available_after", showAtOnce) {}
};
