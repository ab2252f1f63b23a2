#pragma once

// The popups of the daily quest: the running quest, the wait for the next one and the feature's introduction.
// The reward has a popup of its own (WindowDailyQuestReward.h).

#include "Window/Window.h"
#include "game/base/ResourceTypes.h"

/// A popup with a "lbl_timer" that follows the daily quest's countdown and hides itself when it runs out.
class DailyQuestCountdownWindow : public Window {
protected:
    DailyQuestCountdownWindow(std::string id, bool showAtOnce, std::string timerPath);

    void onShow() override;
    void onTimerUpdate(int64_t secondsLeft);
    void onClose() override { countdown.reset(); }

private:
    void showTime(int64_t secondsLeft);

    std::string timerPath;
    engine::Listener countdown;
};

/// The running quest: its countdown, the items of the active goal, the levels still to play and the reward.
class WindowDailyQuest final : public DailyQuestCountdownWindow {
public:
    /// The clip of the reward icon animation that shows a reward of that type; empty for the others.
    static std::string getLayerName(GameResourceType type);
    /// Shows the first reward of the current quest's prototype in a "reward_slot", or an empty count and no icon.
    static void showFirstReward(engine::Node& slot);

    explicit WindowDailyQuest(bool showAtOnce);

    void update() override;

private:
    void showLevel();
};

/// Counts down to the next quest.
class WindowDailyQuestWait final : public DailyQuestCountdownWindow {
public:
    explicit WindowDailyQuestWait(bool showAtOnce);

    void update() override;
};

/// Introduces daily quests, once, from the map's entry.
class WindowInfoDailyQuest final : public Window {
public:
    explicit WindowInfoDailyQuest(bool showAtOnce);

    void update() override {}

private:
    void onClosed() override { resumeMapEntry(); }
};
