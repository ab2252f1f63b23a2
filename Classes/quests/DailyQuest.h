#pragma once

#include <algorithm>
#include <string>
#include <vector>

/// Something that daily quests collect.
struct DailyQuestItemProto {
    int id = -1;
    std::string name;  ///< also the clip that shows its icon
};

struct DailyQuestGoal {
    int itemId = -1;
    bool complete = false;
};

/// A level that pays an item when it is won again.
struct DailyQuestLevel {
    int level = 0;
    bool complete = false;
    bool showComplete = false;  ///< the level's result popup has yet to show the item
};

/// One day's quest, as the map and the popups around a level read it.
struct DailyQuest {
    const DailyQuestGoal* getActiveGoal() const { return goals.empty() ? nullptr : &goals.front(); }
    bool checkCompletedGoals() const { return std::ranges::all_of(goals, &DailyQuestGoal::complete); }

    DailyQuestLevel* getLevel(int level);
    /// Whether the level still has its item to give.
    bool checkLevel(int level);
    bool checkShowCompleteLevel(int level);
    std::vector<int> getNotCompeteLevels() const;

    std::vector<DailyQuestGoal> goals;
    std::vector<DailyQuestLevel> levels;
    bool complete = false;  ///< the reward has been taken
    bool visible = false;   ///< the day's window is open
};
