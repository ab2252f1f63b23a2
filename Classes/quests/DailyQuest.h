#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/base/GameResource.h"

/// Something that daily quests collect.
struct DailyQuestItemProto {
    int id = -1;
    std::string name;  ///< the clip of its icon, and the suffix of the nodes "daily_quest_item_NAME"
};

/// How many of which item a goal asks for; a negative item or count is drawn when the quest is made.
struct DailyQuestGoalProto {
    int id = -1;
    int item = -1;
    int count = -1;
    int minCount = -1;
    int maxCount = -1;

    static DailyQuestGoalProto load(const engine::Json& json);
};

struct DailyQuestProto {
    int id = -1;
    std::vector<DailyQuestGoalProto> goals;
    GameRewardSet rewards;

    static DailyQuestProto load(const engine::Json& json);
};

struct DailyQuestGoal {
    /// Draws what the prototype leaves open from the shared generator, items among `itemCount`.
    static DailyQuestGoal initByProto(const DailyQuestGoalProto& proto, int itemCount);

    void incrementCount();

    int id = -1;
    int itemId = -1;
    int count = 0;
    int maxCount = -1;
    bool complete = false;
};

/// "hh:mm:ss" of a countdown, with whole hours; nothing below zero.
std::string dailyQuestCountdown(int64_t seconds);

/// A level that pays an item when it is won again.
struct DailyQuestLevel {
    int level = 0;
    bool complete = false;
    bool showComplete = false;  ///< the level's result popup has yet to show the item; not stored
};

/// One day's quest: its goals, the levels that pay toward them, and its window in seconds.
/// Every change marks it changed, which is how the panel and the map's icons learn to redraw.
class DailyQuest {
public:
    /// Whoever stores the quest listens for this.
    static constexpr auto EVENT_SAVE = "update_save_daily_quest";
    static constexpr int64_t DAY = 86400;

    /// Whole days since the epoch, rounded down.
    static int64_t dayOf(int64_t seconds) { return seconds >= 0 ? seconds / DAY : (seconds - DAY + 1) / DAY; }

    /// The first goal that is not full, or the last once all are.
    DailyQuestGoal* getActiveGoal();
    const DailyQuestGoal* getActiveGoal() const;
    int getMaxCountLevels() const;
    int getCountCompleteLevel() const;
    bool checkCompletedGoals() const;

    DailyQuestLevel* getLevel(int level);
    /// Whether the level still has its item to give.
    bool checkLevel(int level);
    bool checkShowCompleteLevel(int level);
    void completeLevel(int level);
    std::vector<int> getNotCompeteLevels() const;

    void setVisible(bool value);
    void setComplete(bool value);
    void setTakeReward(bool value, bool notify);
    /// The reward is owed: every goal is full and nothing is taken yet.
    bool isRewardDue() const { return !takeReward && !complete && checkCompletedGoals(); }

    std::string serialize() const;
    /// False, leaving the quest as it was, for a text without both goals and levels.
    bool deserialize(const std::string& text);

    bool changed = false;
    int protoId = -1;
    int64_t startTime = 0;
    int64_t finishTime = 0;
    std::vector<DailyQuestGoal> goals;
    std::vector<DailyQuestLevel> levels;
    bool complete = false;    ///< the reward has been taken and the quest is over
    bool takeReward = false;  ///< the reward has been handed out
    bool visible = false;     ///< the day's window is open
    const DailyQuestProto* proto = nullptr;
};
