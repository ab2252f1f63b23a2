#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "quests/GenerateQuestProto.h"
#include "quests/QuestBase.h"

/// The player's quests: at most three active at a time, the newest first.
///
/// Fixed quests are offered in the order of their ids, each once; when none is left to fill a place, a quest is made
/// from a prototype that suits the player's progress, never of a kind that is active already. Counting starts once
/// the quests are activated, after the level that the configuration names. Everything is stored as the part "quests".
class QuestController final : public SavableInterface {
public:
    using Quest = std::shared_ptr<QuestBase>;

    static QuestController* getInstance() { return engine::singleton<QuestController>(); }

    void LoadQuestConfig(const engine::Json& quests);
    void loadGenerateQuestConfig(const engine::Json& prototypes);
    /// Fills the free places from the prototypes; false when none is eligible.
    bool generateQuests();
    /// Fills the free places, fixed quests first.
    bool ActivateNextQuests();

    bool isActivated() const;
    void Activate();
    void UpdateQuest(QuestType type, const QuestParamsBase& params);

    const std::vector<Quest>& GetActiveQuests() const { return active; }
    bool HasFinishedQuests() const { return getIndexFinishedQuest() >= 0; }
    int getIndexFinishedQuest() const;
    /// Credits a finished quest, lets it go and fills its place.
    bool CompleteFinishedActiveQuest(const QuestBase* quest);
    /// The quests at these places of the active list, as it stands before the first goes.
    bool CompleteFinishedActiveQuest(const std::vector<int>& indices);

    size_t getFixedQuestCount() const { return fixed.size(); }
    size_t getPrototypeCount() const { return prototypes.size(); }
    const std::vector<int>& getCompletedIds() const { return completed; }

    bool checkGenerateQuestProto(const GenerateQuestProto& proto) const;
    bool checkTypeActiveQuest(const GenerateQuestProto& proto) const;
    void cheatFinishQuest();

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    /// Deletes the stored record; what is in memory stays.
    void reset() override;
    void updateServerSave(const std::string& text) override;

    bool finishedQuestsShown = false;  ///< the map has opened the quests popup during this entry

private:
    /// Step 1 of filling the places: the fixed quests. Whether one was taken.
    bool activateFixedQuests();
    bool isActive(QuestType type) const;
    void save();

    std::map<unsigned, std::unique_ptr<GenerateQuestProto>> prototypes;
    std::map<unsigned, Quest> fixed;
    std::vector<Quest> active;
    unsigned nextFixedId = 1;
    bool activated = false;
    std::vector<int> completed;
};
