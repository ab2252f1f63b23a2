#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/base/GameResource.h"
#include "quests/QuestBase.h"

/// A reward that a generated quest may get: a resource and how much of it, fixed or from a range.
struct GenerateRewardProto {
    void load(const engine::Json& entry);
    /// From [min_count, max_count] when both are given, else `count`, else 1.
    int generateCount() const;

    std::string word;
    int min_count = -1;
    int max_count = -1;
    int count = -1;
};

/// The pattern of the quests that are made once the fixed ones run out: the kind, the span of levels in which it is
/// offered, the target's size and the reward, each fixed or drawn at random.
class GenerateQuestProto {
public:
    /// Null for a type name that is none of the seven.
    static std::unique_ptr<GenerateQuestProto> create(const std::string& typeName);

    explicit GenerateQuestProto(QuestType type) : questType(type) {}
    virtual ~GenerateQuestProto() = default;

    virtual void load(const engine::Json& entry);
    /// Whether the prototype is offered while `level` is the highest that can be played.
    bool checkLevel(int level) const;
    int generateCount() const;
    std::vector<GameResource> generateRewards() const;
    /// The colour's name for a quest of bubbles of a colour; empty for the other kinds.
    virtual std::string generateColor() const { return {}; }

    QuestType getQuestType() const { return questType; }
    const std::string& getTypeName() const { return typeName; }
    int getId() const { return id; }

    int id = -1;
    int min_count = -1;
    int max_count = -1;
    int count = -1;
    int min_level = -1;
    int max_level = -1;
    int level = -1;
    bool openUpwards = false;  ///< "max_level" was "max": no level is too high
    int min_count_generate_reward = -1;
    int max_count_generate_reward = -1;
    GameResourceSet rewards;
    std::vector<GenerateRewardProto> generateReward;

private:
    std::string typeName;
    QuestType questType;
};

/// Bubbles of a colour: the colour is fixed by the prototype or drawn.
class CollectBallsColorGenerateQuestProto final : public GenerateQuestProto {
public:
    CollectBallsColorGenerateQuestProto() : GenerateQuestProto(QuestType::BallsOfColor) {}

    void load(const engine::Json& entry) override;
    std::string generateColor() const override;

    std::string color;
};
