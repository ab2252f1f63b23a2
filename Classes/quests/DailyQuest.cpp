#include "quests/DailyQuest.h"

DailyQuestLevel* DailyQuest::getLevel(int level) {
    const auto found = std::ranges::find(levels, level, &DailyQuestLevel::level);
    return found == levels.end() ? nullptr : &*found;
}

bool DailyQuest::checkLevel(int level) {
    const DailyQuestLevel* record = getLevel(level);
    return record && !record->complete;
}

bool DailyQuest::checkShowCompleteLevel(int level) {
    const DailyQuestLevel* record = getLevel(level);
    return record && record->showComplete;
}

std::vector<int> DailyQuest::getNotCompeteLevels() const {
    std::vector<int> open;
    for (const DailyQuestLevel& record : levels) {
        if (!record.complete) open.push_back(record.level);
    }
    return open;
}
