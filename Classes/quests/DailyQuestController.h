#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "quests/DailyQuest.h"

class LevelMarker;

enum class DAILY_QUEST_PANEL_STATE { ACTIVE, WAITING };

/// Hands out a quest a day, from a certain level on. No level unlocks it, so there is never a current quest.
class DailyQuestController final {
public:
    static DailyQuestController* getInstance() { return engine::singleton<DailyQuestController>(); }

    /// The level that unlocks daily quests.
    int getAvailableAfter() const { return std::numeric_limits<int>::max(); }
    bool isActivated() const { return false; }
    void activate() {}
    bool isInfoDue() const { return false; }
    void activateInfo() {}
    void showInfo() {}

    DailyQuest* getCurrentQuest() const { return nullptr; }
    const DailyQuestItemProto* getItemProto(int /*id*/) const { return nullptr; }
    /// The name of what the current quest collects; empty without one.
    std::string getActiveItemName() const;
    void completeLevel(int /*level*/) {}
    void updateLevels(const std::vector<LevelMarker*>& /*markers*/) {}
    void updateTimer(float /*dt*/) {}

    void setDailyQuestPanel(engine::Node* /*panel*/) {}
    DAILY_QUEST_PANEL_STATE getPanelState() const { return DAILY_QUEST_PANEL_STATE::WAITING; }

    std::string serialize() const { return "{}"; }
    void updateServerSave(const std::string& /*text*/) {}
};
