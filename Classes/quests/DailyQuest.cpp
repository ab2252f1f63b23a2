/*
 * Holds the rules of one daily quest: drawing its goals, counting won levels toward them, and
 * writing and reading its stored text. A level's first win goes to the first goal that is still
 * open. Changes set a shared changed flag, and those to the completion and reward state can also
 * send the save event, after the flag is set.
 */
#include "quests/DailyQuest.h"

#include <algorithm>
#include <limits>
#include <numeric>

using namespace engine;

std::string dailyQuestCountdown(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    // Hours do not wrap at a day: 90061 seconds gives 25:01:01.
    return format("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
}

DailyQuestGoalProto DailyQuestGoalProto::load(const Json& json) {
    // A missing field becomes -1, which initByProto takes as a value to draw for the item and the
    // count.
    return {.id = json["id"].asInt(-1),
            .item = json["item"].asInt(-1),
            .count = json["count"].asInt(-1),
            .minCount = json["min_count"].asInt(-1),
            .maxCount = json["max_count"].asInt(-1)};
}

DailyQuestProto DailyQuestProto::load(const Json& json) {
    DailyQuestProto proto{.id = json["id"].asInt(-1)};
    for (const Json& goal : json["goals"].elements()) proto.goals.push_back(DailyQuestGoalProto::load(goal));
    proto.rewards.Load(json["rewards"]);
    return proto;
}

DailyQuestGoal DailyQuestGoal::initByProto(const DailyQuestGoalProto& proto, int itemCount) {
    DailyQuestGoal goal{.id = proto.id};
    // A count of 0 is a fixed value and is not drawn. The count is drawn before the item, and
    // swapping the two would change what a given seed produces.
    goal.maxCount = proto.count >= 0 ? proto.count : random::range(proto.minCount, proto.maxCount);
    goal.itemId = proto.item >= 0 ? proto.item : random::range(0, itemCount - 1);
    return goal;
}

void DailyQuestGoal::incrementCount() {
    ++count;
    complete = count >= maxCount;
}

DailyQuestGoal* DailyQuest::getActiveGoal() {
    // Keeps back() below from being called on an empty list.
    if (goals.empty()) return nullptr;
    const auto open = std::ranges::find(goals, false, &DailyQuestGoal::complete);
    // The pointer leads into goals, so it must not be kept across a change to that vector, such as
    // the one deserialize makes.
    return open == goals.end() ? &goals.back() : &*open;
}

const DailyQuestGoal* DailyQuest::getActiveGoal() const { return const_cast<DailyQuest*>(this)->getActiveGoal(); }

int DailyQuest::getMaxCountLevels() const {
    // Adds in 64 bits and caps at the end, so large counts cannot overflow. A negative maximum
    // counts as nothing: 3, -1 and 4 give 7.
    const int64_t sum =
        std::accumulate(goals.begin(), goals.end(), int64_t{0},
                        [](int64_t total, const DailyQuestGoal& goal) { return total + std::max(goal.maxCount, 0); });
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

int DailyQuest::getCountCompleteLevel() const {
    return static_cast<int>(std::ranges::count(levels, true, &DailyQuestLevel::complete));
}

bool DailyQuest::checkCompletedGoals() const { return std::ranges::all_of(goals, &DailyQuestGoal::complete); }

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

void DailyQuest::completeLevel(int level) {
    DailyQuestLevel* record = getLevel(level);
    // A level pays once; winning it again changes nothing.
    if (!record || record->complete) return;
    record->complete = true;
    record->showComplete = true;
    // With goals of 2 and 3, the first two wins fill the first goal and the third win starts the
    // second.
    if (DailyQuestGoal* goal = getActiveGoal()) goal->incrementCount();
    changed = true;
}

std::vector<int> DailyQuest::getNotCompeteLevels() const {
    std::vector<int> open;
    for (const DailyQuestLevel& record : levels) {
        if (!record.complete) open.push_back(record.level);
    }
    return open;
}

void DailyQuest::setVisible(bool value) {
    // Sends no save event, since visibility is not part of the stored text.
    if (visible != value) changed = true;
    visible = value;
}

void DailyQuest::setComplete(bool value) {
    if (complete == value) return;
    complete = value;
    // Must come before the event, because the controller's listener saves only a quest that is
    // marked changed.
    changed = true;
    events().dispatch(EVENT_SAVE);
}

void DailyQuest::setTakeReward(bool value, bool notify) {
    if (takeReward == value) return;
    takeReward = value;
    changed = true;
    // Without notify the change is only marked, and saving is left to the caller.
    if (notify) events().dispatch(EVENT_SAVE);
}

// Goals are written without their complete flag, which deserialize works out from the counts. The
// prototype is stored by id alone.
std::string DailyQuest::serialize() const {
    Json goalList = Json::array();
    for (const DailyQuestGoal& goal : goals) {
        goalList.push(Json::object(
            {{"id", goal.id}, {"count", goal.count}, {"max_count", goal.maxCount}, {"item", goal.itemId}}));
    }
    Json levelList = Json::array();
    for (const DailyQuestLevel& record : levels) {
        levelList.push(Json::object({{"id", record.level}, {"complete", record.complete}}));
    }
    return Json::object({{"goals", goalList},
                         {"levels", levelList},
                         {"id", protoId},
                         {"complete", complete},
                         {"takeReward", takeReward},
                         {"start_time", startTime},
                         {"finish_time", finishTime}})
        .dump();
}

bool DailyQuest::deserialize(const std::string& text) {
    const std::optional<Json> json = Json::parse(text);
    // Both lists are checked before anything is cleared, which is what leaves the quest intact on
    // failure.
    if (!json || !(*json)["goals"].isArray() || !(*json)["levels"].isArray()) return false;

    goals.clear();
    for (const Json& stored : (*json)["goals"].elements()) {
        DailyQuestGoal goal{.id = stored["id"].asInt(-1),
                            .itemId = stored["item"].asInt(-1),
                            .count = stored["count"].asInt(0),
                            .maxCount = stored["max_count"].asInt(-1)};
        // A stored flag is honoured if present; otherwise 3 of 3 is complete and 2 of 3 is not.
        goal.complete = stored["complete"].asBool() || goal.count >= goal.maxCount;
        goals.push_back(goal);
    }
    levels.clear();
    for (const Json& stored : (*json)["levels"].elements()) {
        // showComplete stays false, so a restored quest does not announce its old wins again.
        levels.push_back({.level = stored["id"].asInt(), .complete = stored["complete"].asBool()});
    }
    // Only the id is read here. The caller has to look up the prototype and set proto.
    protoId = (*json)["id"].asInt(-1);
    complete = (*json)["complete"].asBool();
    takeReward = (*json)["takeReward"].asBool();
    startTime = (*json)["start_time"].asInt64();
    finishTime = (*json)["finish_time"].asInt64();
    changed = true;
    return true;
}
