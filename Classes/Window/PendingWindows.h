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

class WindowQuests final : public WindowPending {
public:
    static WindowQuests* getInstance() { return keptInstance<WindowQuests>(); }
    explicit WindowQuests(bool showAtOnce) : WindowPending("quest_pop", showAtOnce) {}
};

class DialogCollections final : public WindowPending {
public:
    static DialogCollections* getInstance() { return keptInstance<DialogCollections>(); }
    explicit DialogCollections(bool showAtOnce) : WindowPending("collections_pop", showAtOnce) {}
};

/// Only ever offered unasked.
class WindowInviteFriend final : public WindowPending {
public:
    static bool isWanted() { return false; }
    using WindowPending::WindowPending;
};

using WindowAskFriend = WindowPending;
using WindowInbox = WindowPending;
using WindowQuestsBlocked = WindowPending;
using WindowCollectionBlocked = WindowPending;
using WindowDailyQuest = WindowPending;
using WindowDailyQuestReward = WindowPending;
using WindowDailyQuestWait = WindowPending;
using WindowInfoDailyQuest = WindowPending;
