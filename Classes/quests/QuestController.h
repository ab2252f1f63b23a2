#pragma once

#include <string>

#include "data/SavableInterface.h"
#include "engine/Engine.h"
#include "shooter/BallTypes.h"

/// What a quest counts. The numbers are stored.
enum class QuestType { BallsOfColor = 1, Combos, FreedAnimals, Pearls, LevelStars, Bosses, Shots };

/// One report of progress.
struct QuestParamsBase {
    COLOR_BALLS color = COLOR_NONE;  ///< only for `QuestType::BallsOfColor`
    int count = 1;
};

/// The player's quests. None is ever handed out, so reports change nothing; a save's record is kept as it is.
class QuestController final : public SavableInterface {
public:
    static QuestController* getInstance() { return engine::singleton<QuestController>(); }

    void LoadQuestConfig(const engine::Json& /*quests*/) {}
    void loadGenerateQuestConfig(const engine::Json& /*prototypes*/) {}
    void generateQuests() {}

    bool isActivated() const;
    void Activate();
    void UpdateQuest(QuestType /*type*/, const QuestParamsBase& /*params*/) {}
    bool HasFinishedQuests() const { return false; }

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    void updateServerSave(const std::string& text) override { deserialize(text); }

    bool finishedQuestsShown = false;  ///< the map has opened the quests popup during this entry
};
