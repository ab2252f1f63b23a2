/*
 * Holds the table of quest kinds and carries a quest through its life: made from the table, filled
 * from a configuration entry, a prototype or a stored record, counted by reports and completed
 * with or without its reward. Reports change count, while isFinished compares progress with
 * target, so each change of count here ends in UpdateQuestProgress. The colour hooks do nothing in
 * the base, which lets the shared code call them for any kind.
 */
#include "quests/QuestBase.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "data/LocalizationData.h"
#include "quests/GenerateQuestProto.h"

using namespace engine;

namespace {

constexpr auto kRewardReason = "quest";

struct Kind {
    QuestType type;
    const char* name;  // in the configuration and the prototypes; also the stem of the string keys
    const char* icon;
    std::function<std::unique_ptr<QuestBase>(unsigned)> create;
};

template <class T>
std::unique_ptr<QuestBase> make(unsigned id) {
    return std::make_unique<T>(id);
}

const std::array<Kind, 7>& kinds() {
    static const std::array<Kind, 7> table = {{
        {QuestType::BallsOfColor, "game_collect_balls_color", "icon_single_ball_", make<QuestGameCollectBallsColor>},
        {QuestType::Combos, "game_collect_combinations_color", "icon_multiple_ball",
         make<QuestGameCollectCombinationsColor>},
        {QuestType::FreedAnimals, "game_collect_free_animals", "icon_kitten", make<QuestGameGameFreeAnimals>},
        {QuestType::Pearls, "game_collect_pearls", "icon_pearls", make<QuestGameCollectPearls>},
        {QuestType::LevelStars, "game_collect_level_stars", "icon_stars", make<QuestGameCollectLevelStars>},
        {QuestType::Bosses, "game_collect_defeat_bosses", "icon_bosses", make<QuestGameDefeatBosses>},
        {QuestType::Shots, "game_collect_shoot_balls", "icon_canon", make<QuestGameShootBalls>},
    }};
    return table;
}

const Kind* findKind(const std::function<bool(const Kind&)>& matches) {
    // The table is static, so the returned pointer stays valid for the life of the process.
    const auto found = std::ranges::find_if(kinds(), matches);
    return found == kinds().end() ? nullptr : &*found;
}

const Kind& kindOf(QuestType type) {
    // The result is used without a test, so each value of QuestType needs its row in the table.
    return *findKind([type](const Kind& kind) { return kind.type == type; });
}

// The order must match the enum's numbers: colorName uses the colour as the index, and colorByName
// turns the position back into a colour.
const std::array<std::string, kColorCount> kColorNames = {"red", "blue", "yellow", "green", "pink"};

}  // namespace

std::unique_ptr<QuestBase> QuestBase::create(const std::string& typeName, unsigned id) {
    const Kind* kind = findKind([&](const Kind& k) { return k.name == typeName; });
    return kind ? kind->create(id) : nullptr;
}

std::unique_ptr<QuestBase> QuestBase::create(int type, unsigned id) {
    const Kind* kind = findKind([type](const Kind& k) { return static_cast<int>(k.type) == type; });
    return kind ? kind->create(id) : nullptr;
}

std::string QuestBase::typeName(QuestType type) { return kindOf(type).name; }

const std::string& QuestBase::colorName(COLOR_BALLS color) { return kColorNames[isColor(color) ? color : COLOR_RED]; }

COLOR_BALLS QuestBase::colorByName(const std::string& name) {
    const auto found = std::ranges::find(kColorNames, name);
    return found == kColorNames.end() ? COLOR_RED : static_cast<COLOR_BALLS>(found - kColorNames.begin());
}

std::string QuestBase::getTypeLayerName() const { return kindOf(type).icon; }

void QuestBase::LoadRewards(const Json& array, std::string_view source) {
    rewards.Load(array);
    engine::heldLength(rewards.items, kMostRewards, source, "reward");
}

void QuestBase::loadByGenerateQuestProto(GenerateQuestProto& proto) {
    generated = true;
    status = ACTIVE;
    loadColor(proto.generateColor());
    // The target is at least 1, as a target of 0 would equal the progress of a new quest and
    // finish it at once.
    setTarget(static_cast<unsigned>(std::max(1, proto.generateCount())));
    rewards.items = proto.generateRewards();
}

bool QuestBase::UpdateQuest(const QuestParamsBase& report) {
    if (status != ACTIVE || !takes(report)) return false;
    // A spend of pearls counts down, but never below nothing.
    count = static_cast<unsigned>(std::clamp<int64_t>(int64_t{count} + report.count, 0, target));
    UpdateQuestProgress();
    return true;
}

bool QuestBase::LoadQuest(const Json& entry) {
    loadColor(entry["color"].asString());
    // In a configuration entry "count" is the target; in a stored record it is the progress, and
    // "max_count" is the target.
    setTarget(static_cast<unsigned>(std::max(1, entry["count"].asInt())));
    return true;
}

Json QuestBase::getJson() const {
    Json object = Json::object(
        {{"id", id}, {"type", static_cast<int>(type)}, {"status", static_cast<int>(status)}, {"count", count}});
    // A fixed quest gets its target, colour and reward from the configuration again, so its record
    // is complete here. A generated one has no such source and must carry them itself.
    if (!generated) return object;
    object.set("generated", true);
    object.set("max_count", target);
    writeColor(object);
    Json list = Json::array();
    for (const GameResource& reward : rewards.items) {
        list.push(Json::object({{"type", GameResource::GetStringName(reward.type)}, {"count", reward.count}}));
    }
    object.set("reward", std::move(list));
    return object;
}

void QuestBase::Deserialize(const std::string& text) {
    const Json stored = Json::parse(text).value_or(Json());
    // A record of another type changes nothing, which also covers text that does not parse.
    if (!stored.isObject() || stored["type"].asInt() != static_cast<int>(type)) return;
    const int storedStatus = stored["status"].asInt();
    // A number outside the three states falls back to WAITING, so the cast cannot yield a status
    // that the enum lacks.
    status = storedStatus >= WAITING && storedStatus <= COMPLETE ? static_cast<Status>(storedStatus) : WAITING;
    count = static_cast<unsigned>(std::max<int64_t>(0, stored["count"].asInt64()));
    if (stored.has("generated")) {
        generated = stored["generated"].asBool();
        setTarget(static_cast<unsigned>(std::clamp<int64_t>(stored["max_count"].asInt64(), 1, INT32_MAX)));
        loadColor(stored["color"].asString());
        // A generated quest is stored only while it is active, so this overrides whatever status
        // was read.
        status = ACTIVE;
        LoadRewards(stored["reward"], "quests");
    }
    // This has to follow setTarget. If the configuration has lowered a target from 15 to 10, a
    // stored count of 12 becomes 10 and the quest is finished; left at 12, it would never equal
    // the target.
    count = std::min(count, target);
    UpdateQuestProgress();
}

void QuestBase::SetComplete(bool withReward) {
    // Each call with a reward credits it, so the caller checks the status first. Without one, a
    // quest whose reward was paid earlier is only marked.
    if (withReward) {
        rewards.Apply();
        rewards.logEvent(kRewardReason);
    }
    status = COMPLETE;
}

std::string QuestBase::describe(const std::string& key) const {
    return LocalizationData::getFormatedLocStr(key, target);
}

// Target and rewards stay; only the status and the counting start over.
void QuestBase::restart(Status next) {
    status = next;
    count = 0;
    UpdateQuestProgress();
}

void QuestBase::setTarget(unsigned value) { target = value; }

std::string QuestBase::getName() const {
    // For pearls the key is "quest_game_collect_pearls_name", so renaming a kind in the table also
    // changes its string keys.
    return LocalizationData::getLocStr(std::string("quest_") + kindOf(type).name + "_name");
}

std::string QuestBase::getDescription() const {
    return describe(std::string("quest_") + kindOf(type).name + "_description");
}

std::string QuestGameCollectBallsColor::getTypeLayerName() const {
    // The table holds only a stem for this kind: a blue quest gives "icon_single_ball_blue".
    return QuestBase::getTypeLayerName() + colorName(color);
}

std::string QuestGameCollectBallsColor::describe(const std::string& key) const {
    // The colour's name is itself a string key. The target comes first and the colour second, and
    // the localized formats depend on that order.
    return LocalizationData::getFormatedLocStr(key, getTarget(), LocalizationData::getLocStr(colorName(color)));
}

void QuestGameCollectBallsColor::writeColor(Json& object) const { object.set("color", colorName(color)); }
