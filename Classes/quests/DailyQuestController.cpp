#include "quests/DailyQuestController.h"

std::string DailyQuestController::getActiveItemName() const {
    const DailyQuest* quest = getCurrentQuest();
    const DailyQuestGoal* goal = quest ? quest->getActiveGoal() : nullptr;
    const DailyQuestItemProto* item = goal ? getItemProto(goal->itemId) : nullptr;
    return item ? item->name : std::string();
}
