#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/base/GameResource.h"
#include "shooter/BallTypes.h"

/// What a quest counts. The numbers are stored.
enum class QuestType { BallsOfColor = 1, Combos, FreedAnimals, Pearls, LevelStars, Bosses, Shots };

/// One report of progress: a colour and a count for bubbles of a colour, else an amount, which a pearl spend makes
/// negative.
struct QuestParamsBase {
    COLOR_BALLS color = COLOR_NONE;  ///< only for `QuestType::BallsOfColor`
    int count = 1;
};

class GenerateQuestProto;

/// A long-running goal: a count of one kind of achievement towards a target, and a reward for reaching it.
///
/// A fixed quest comes from the configuration and is kept for the process; a generated one is made from a prototype
/// when no fixed quest is left, and lives only while it is active. A quest is finished when its progress equals its
/// target, and stays so until the player collects it.
class QuestBase {
public:
    enum Status { WAITING = 1, ACTIVE = 2, COMPLETE = 3 };

    /// Null for a type name or number that is none of the seven.
    static std::unique_ptr<QuestBase> create(const std::string& typeName, unsigned id);
    static std::unique_ptr<QuestBase> create(int type, unsigned id);
    static std::string typeName(QuestType type);
    /// The colours' names, "red" to "pink"; an unknown name is red.
    static const std::string& colorName(COLOR_BALLS color);
    static COLOR_BALLS colorByName(const std::string& name);

    virtual ~QuestBase() = default;

    /// The icon's node in a quest slot.
    virtual std::string getTypeLayerName() const;
    void loadByGenerateQuestProto(GenerateQuestProto& proto);
    /// Counts a report of the quest's type; false when the quest does not take it.
    bool UpdateQuest(const QuestParamsBase& report);
    /// Reads a configuration entry.
    bool LoadQuest(const engine::Json& entry);
    /// A chest hands out its rewards one after another, while the popup waits: a longer list is cut to this.
    static constexpr size_t kMostRewards = 5;

    void LoadRewards(const engine::Json& array, std::string_view source = "config.json");
    /// Into the active list, from nothing.
    void ResetQuest() { restart(ACTIVE); }
    void resetDefault() { restart(WAITING); }
    std::string Serialize() const { return getJson().dump(); }
    engine::Json getJson() const;
    /// Takes the stored state, when it is of the quest's own type.
    void Deserialize(const std::string& text);
    /// With the reward, credits and logs it.
    void SetComplete(bool withReward);

    QuestType getType() const { return type; }
    unsigned getId() const { return id; }
    Status getStatus() const { return status; }
    bool isGenerated() const { return generated; }
    bool isFinished() const { return progress == target; }
    unsigned getProgress() const { return progress; }
    unsigned getTarget() const { return target; }
    unsigned getCount() const { return count; }
    const GameRewardSet& getRewards() const { return rewards; }
    /// Made from the strings as they are now, which a downloaded table may have replaced since.
    std::string getName() const;
    std::string getDescription() const;
    /// For the map's hidden cheat: finished, whatever was counted.
    void cheatFinish() { progress = target; }

protected:
    QuestBase(QuestType type, unsigned id) : type(type), id(id) {}

    /// Whether a report of the quest's type is meant for this quest.
    virtual bool takes(const QuestParamsBase& /*report*/) const { return true; }
    virtual std::string describe(const std::string& key) const;
    virtual void loadColor(const std::string& /*name*/) {}
    virtual void writeColor(engine::Json& /*object*/) const {}

private:
    void restart(Status next);
    void setTarget(unsigned value);
    void UpdateQuestProgress() { progress = count; }

    QuestType type;
    unsigned id;
    Status status = WAITING;
    GameRewardSet rewards;
    unsigned target = 0;
    unsigned progress = 0;
    unsigned count = 0;
    bool generated = false;
};

/// Bubbles of one colour, burst by matches.
class QuestGameCollectBallsColor final : public QuestBase {
public:
    explicit QuestGameCollectBallsColor(unsigned id) : QuestBase(QuestType::BallsOfColor, id) {}

    std::string getTypeLayerName() const override;
    COLOR_BALLS getColor() const { return color; }

private:
    bool takes(const QuestParamsBase& report) const override { return report.color == color; }
    std::string describe(const std::string& key) const override;
    void loadColor(const std::string& colorText) override { color = colorByName(colorText); }
    void writeColor(engine::Json& object) const override;

    COLOR_BALLS color = COLOR_NONE;
};

/// A kind that counts amounts and needs nothing more than the base.
template <QuestType Type>
class QuestAmount final : public QuestBase {
public:
    explicit QuestAmount(unsigned id) : QuestBase(Type, id) {}
};

using QuestGameCollectCombinationsColor = QuestAmount<QuestType::Combos>;
using QuestGameGameFreeAnimals = QuestAmount<QuestType::FreedAnimals>;
using QuestGameCollectPearls = QuestAmount<QuestType::Pearls>;
using QuestGameCollectLevelStars = QuestAmount<QuestType::LevelStars>;
using QuestGameDefeatBosses = QuestAmount<QuestType::Bosses>;
using QuestGameShootBalls = QuestAmount<QuestType::Shots>;
