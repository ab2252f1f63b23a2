/*
 * Reads quest prototypes from JSON and settles the target, colour and rewards of a quest made from
 * them. The type name picks the class, load fills the fields, checkLevel decides whether the
 * prototype is offered, and the generating methods turn fixed values or ranges into results.
 * Number fields start at -1, which stands for "not given". The generating methods may draw anew on
 * each call, so a caller has to keep what it got.
 */
#include "quests/GenerateQuestProto.h"

using namespace engine;

namespace {

// When a prototype says nothing of the size.
constexpr int kDefaultTarget = 10;
constexpr int kDefaultRewardCount = 1;

/// A count from its range when both ends are given, else the fixed one, else the default.
int drawCount(int low, int high, int fixed, int fallback) {
    // Both ends must be above zero: a range of 0 to 5 with a fixed count of 7 gives 7, and without
    // the fixed count the default.
    if (low > 0 && high > 0) return random::range(low, high);
    return fixed >= 1 ? fixed : fallback;
}

void readInt(const Json& entry, const char* key, int& field) {
    // A missing key or a value of another type leaves the field as it was, so -1 keeps its
    // meaning.
    if (entry[key].isInt()) field = entry[key].asInt();
}

}  // namespace

void GenerateRewardProto::load(const Json& entry) {
    readInt(entry, "min_count", min_count);
    readInt(entry, "max_count", max_count);
    readInt(entry, "count", count);
    if (entry["type"].isString()) word = entry["type"].asString();
}

int GenerateRewardProto::generateCount() const { return drawCount(min_count, max_count, count, kDefaultRewardCount); }

std::unique_ptr<GenerateQuestProto> GenerateQuestProto::create(const std::string& typeName) {
    // Only this kind needs the subclass, which holds the colour; the other six share the base
    // class.
    if (typeName == QuestBase::typeName(QuestType::BallsOfColor)) {
        return std::make_unique<CollectBallsColorGenerateQuestProto>();
    }
    for (const QuestType type : {QuestType::Combos, QuestType::FreedAnimals, QuestType::Pearls, QuestType::LevelStars,
                                 QuestType::Bosses, QuestType::Shots}) {
        if (typeName == QuestBase::typeName(type)) return std::make_unique<GenerateQuestProto>(type);
    }
    return nullptr;
}

void GenerateQuestProto::load(const Json& entry) {
    readInt(entry, "id", id);
    readInt(entry, "min_count", min_count);
    readInt(entry, "max_count", max_count);
    readInt(entry, "count", count);
    readInt(entry, "min_level", min_level);
    readInt(entry, "level", level);
    if (const Json& maxLevel = entry["max_level"]; maxLevel.isInt()) {
        max_level = maxLevel.asInt();
    } else if (maxLevel.asString().find("max") != std::string::npos) {
        openUpwards = true;
    }
    readInt(entry, "min_count_generate_reward", min_count_generate_reward);
    readInt(entry, "max_count_generate_reward", max_count_generate_reward);
    if (entry["type"].isString()) typeName = entry["type"].asString();
    if (entry["reward"].isArray()) rewards.Load(entry["reward"]);
    engine::heldLength(rewards.items, QuestBase::kMostRewards, "config.json", "genereate_quests reward");
    if (const Json& generated = entry["generate_reward"]; generated.isArray()) {
        for (const Json& reward : generated.elements()) generateReward.emplace_back().load(reward);
        engine::heldLength(generateReward, QuestBase::kMostRewards, "config.json", "generate_reward");
    }
}

// An exact level matches whatever the span says. Otherwise both ends are inclusive: with 5 and 20,
// level 4 and level 21 fail. While max_level is -1, openUpwards decides, so a prototype with
// neither an exact level nor a maximum is offered at no level from 0 up.
bool GenerateQuestProto::checkLevel(int playable) const {
    if (level > 0 && playable == level) return true;
    if (playable < min_level) return false;
    if (playable <= max_level) return true;
    return max_level == -1 && openUpwards;
}

int GenerateQuestProto::generateCount() const { return drawCount(min_count, max_count, count, kDefaultTarget); }

std::vector<GameResource> GenerateQuestProto::generateRewards() const {
    if (generateReward.empty()) return rewards.items;

    // The shuffle reorders a copy, since the prototype is used again for later quests.
    std::vector<GenerateRewardProto> pool = generateReward;
    size_t taken = pool.size();
    // Without a usable range the whole list is given in its own order. A range of 1 to 2 over
    // three rewards gives one or two of them, picked by the shuffle.
    if (min_count_generate_reward >= 0 && max_count_generate_reward > 0) {
        taken = static_cast<size_t>(std::max(0, random::range(min_count_generate_reward, max_count_generate_reward)));
        random::shuffle48(pool);
    }
    // The range may ask for more rewards than the list holds.
    taken = std::min(taken, pool.size());

    std::vector<GameResource> drawn;
    for (size_t i = 0; i < taken; ++i) {
        const int amount = std::max(0, pool[i].generateCount());
        drawn.push_back({GameResource::GetResourceType(pool[i].word), static_cast<unsigned>(amount)});
    }
    return drawn;
}

void CollectBallsColorGenerateQuestProto::load(const Json& entry) {
    GenerateQuestProto::load(entry);
    if (entry["color"].isString()) color = entry["color"].asString();
}

std::string CollectBallsColorGenerateQuestProto::generateColor() const {
    if (!color.empty()) return color;
    std::vector<std::string> names;
    // The loop relies on the colours running without a gap from COLOR_RED up to COLOR_NONE.
    for (int c = COLOR_RED; c < COLOR_NONE; ++c) names.push_back(QuestBase::colorName(static_cast<COLOR_BALLS>(c)));
    random::shuffle48(names);
    return names.front();
}
