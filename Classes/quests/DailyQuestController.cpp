/*
 * Runs the daily quest from its configuration to its stored text. Activation seeds the generator,
 * restores the saved quest or makes a new one, and then starts the timer and redraws. A new quest
 * draws its prototype, goals and levels at random, the levels coming from passed markers of the
 * main map whose icon has room. A save from the backend drops the current quest and goes through
 * similar steps with its own text.
 */
#include "quests/DailyQuestController.h"

#include "Window/WindowController.h"
#include "data/PlayerData.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "map/MapEvents.h"

using namespace engine;

namespace {

constexpr int64_t kDay = DailyQuest::DAY;
constexpr auto kSheet = "res/textures/DailyQuestSheet.plist";

// The icon's cloud beside a marker, and how near a neighbour may come to it.
constexpr Vec2 kCloudOffset{-112, 74};
constexpr Size kCloudSize{110, 90};
constexpr float kNeighbourRadius = 35;
// Counted in places along the marker list on each side, not as a distance.
constexpr int kNeighbours = 6;

const std::vector<LevelMarker*>& mainMarkers() { return LocationsController::getInstance()->getMarkers(""); }

}  // namespace

void DailyQuestController::init() {
    // Without a readable configuration object the present settings stay as they are.
    if (const std::optional<Json> config = Json::load(CONFIG_FILE); config && config->isObject()) parse(*config);
    if (!activated && isReached()) activate();
}

void DailyQuestController::parse(const Json& config) {
    availableAfter = config["daily_quest_available_after"].asInt(0);
    startTime = config["daily_quest_start_time"].asInt(0);
    duration = config["daily_quest_duration"].asInt(0);
    protos.clear();
    for (const Json& proto : config["daily_quests"].elements()) protos.push_back(DailyQuestProto::load(proto));
    items.clear();
    for (const Json& item : config["daily_quest_items"].elements()) {
        items.push_back({.id = item["id"].asInt(-1), .name = item["name"].asString()});
    }
}

// Daily quests run as soon as their level is open to play, before it is won.
bool DailyQuestController::isReached() const {
    // With no available level there is no marker, and quests stay off.
    const LevelMarker* highest = LocationsController::getInstance()->getMaxAvailableLevelMarker("");
    return highest && highest->getLevel() >= availableAfter;
}

// The order matters: the seed must be set before generate draws anything, and the saved quest is
// tried first so that a new one is made only when there is none.
void DailyQuestController::activate() {
    if (activated) return;
    random::reseed48(static_cast<long>(Environment::get().now()));
    activated = true;
    infoDue = true;
    startListening();
    loadSave();
    if (!quest) generate();
    refresh();
}

void DailyQuestController::startListening() {
    saveListener = events().listen(DailyQuest::EVENT_SAVE, [this] {
        if (quest && quest->changed) save();
    });
}

void DailyQuestController::showInfo() {
    if (infoDue) WindowController::create("info_daily_quest", false);
}

void DailyQuestController::loadSave() {
    if (quest) return;
    quest = restore(PlayerData::getInstance()->loadDailyQuest());
}

std::unique_ptr<DailyQuest> DailyQuestController::restore(const std::string& text) const {
    // Both texts stand for having no quest.
    if (text.empty() || text == "{}") return nullptr;
    auto restored = std::make_unique<DailyQuest>();
    if (!restored->deserialize(text)) return nullptr;
    // Null when the configuration no longer has this id. An unfinished quest is still kept in that
    // case.
    restored->proto = getQuestProto(restored->protoId);
    // Without its prototype a finished quest has nothing to pay, and its reward popup would come back for ever.
    if (!restored->proto && restored->checkCompletedGoals() && !restored->complete) return nullptr;
    return restored;
}

void DailyQuestController::save() const { PlayerData::getInstance()->saveDailyQuest(serialize()); }

void DailyQuestController::generate() {
    const int64_t now = Environment::get().now();
    // Set before the early return, so the day counts as handled even when the old quest stays.
    generatedDay = DailyQuest::dayOf(now);
    if (quest && quest->isRewardDue()) return;  // it waits for its reward
    quest.reset();

    if (!protos.empty()) {
        const DailyQuestProto& proto = protos[random::range(0, static_cast<int>(protos.size()) - 1)];
        SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
        auto made = std::make_unique<DailyQuest>();
        made->protoId = proto.id;
        // Points into protos, so it holds only while that vector is left unchanged.
        made->proto = &proto;
        for (const DailyQuestGoalProto& goal : proto.goals) {
            made->goals.push_back(DailyQuestGoal::initByProto(goal, static_cast<int>(items.size())));
        }
        // The configured start is an offset into the day. On day 2, a start of 3600 gives 2 *
        // 86400 + 3600 = 176400, and a duration of 7200 ends the quest at 183600.
        made->startTime = startTime + DailyQuest::dayOf(now) * kDay;
        made->finishTime = made->startTime + duration;

        const std::vector<int> levels = pickLevels(made->getMaxCountLevels());
        for (const int level : levels) made->levels.push_back({.level = level});
        // With fewer levels than the goals ask for, the goals shrink to fit, from the last one back.
        int surplus = made->getMaxCountLevels() - static_cast<int>(levels.size());
        // Goals of 3 and 4 with 5 levels have a surplus of 2 and become 3 and 2. With only 2
        // levels the surplus is 5, so the last goal drops to 0 and the first to 2.
        for (auto goal = made->goals.rbegin(); goal != made->goals.rend() && surplus > 0; ++goal) {
            const int cut = std::min(surplus, std::max(goal->maxCount, 0));
            goal->maxCount -= cut;
            surplus -= cut;
            // A goal cut to 0 becomes complete here, so getActiveGoal passes over it.
            goal->complete = goal->count >= goal->maxCount;
        }
        made->changed = true;
        // A quest without levels or goals could not be played, so it is dropped and quest stays
        // null.
        if (!levels.empty() && !made->goals.empty()) quest = std::move(made);
    }
    // Also runs when no quest was made, so that the stored text follows the reset above.
    save();
}

std::vector<int> DailyQuestController::pickLevels(int count) {
    if (candidates.empty()) updateLevels(mainMarkers());
    std::vector<int> picked;
    for (const WeakPtr<LevelMarker>& candidate : candidates) {
        if (candidate && !checkIntersectionCloud(*candidate)) picked.push_back(candidate->getLevel());
    }
    // Shuffled before the cut below; otherwise the levels earliest in the list would be picked
    // each time.
    random::shuffle48(picked);
    // A negative count is taken as 0. The comparison helper is needed because size is unsigned and
    // count is signed.
    if (std::cmp_greater(picked.size(), std::max(count, 0))) picked.resize(std::max(count, 0));
    return picked;
}

// For a marker at (500, 300) the cloud is centred at (388, 374) and spans x 333 to 443 and y 329
// to 419. A neighbour at (460, 350) is 17 to its right, which is within 35, so the level is
// refused.
bool DailyQuestController::checkIntersectionCloud(const LevelMarker& marker) {
    const std::vector<LevelMarker*>& markers = mainMarkers();
    const auto place = std::ranges::find(markers, &marker);
    if (place == markers.end()) return false;

    const Vec2 centre = marker.getDailyMarkerPos() + kCloudOffset;
    const Rect cloud({centre.x - kCloudSize.width / 2, centre.y - kCloudSize.height / 2}, kCloudSize);
    const auto index = static_cast<int>(place - markers.begin());
    const int last = std::min(index + kNeighbours, static_cast<int>(markers.size()) - 1);
    // Clipped to the list's ends: index 2 of 20 markers checks 0 to 8.
    for (int i = std::max(index - kNeighbours, 0); i <= last; ++i) {
        if (i == index) continue;
        const Vec2 point = markers[i]->getDailyMarkerPos();
        // Distance to the nearest point of the cloud, which is 0 on an axis where the neighbour
        // lies within its span. Comparing squares below avoids a square root.
        const float dx = point.x - std::clamp(point.x, cloud.minX(), cloud.maxX());
        const float dy = point.y - std::clamp(point.y, cloud.minY(), cloud.maxY());
        if (dx * dx + dy * dy <= kNeighbourRadius * kNeighbourRadius) return true;
    }
    return false;
}

void DailyQuestController::updateLevels(const std::vector<LevelMarker*>& markers) {
    // Markers of another map leave this empty, and pickLevels then refills it from the main map.
    candidates.clear();
    for (LevelMarker* marker : markers) {
        // Only the main map's levels carry quests, whichever map asks.
        if (marker->getPrefix().empty() && marker->isPassed() && !marker->isBlocker()) candidates.emplace_back(marker);
    }
}

const DailyQuestItemProto* DailyQuestController::getItemProto(int id) const {
    const auto found = std::ranges::find(items, id, &DailyQuestItemProto::id);
    return found == items.end() ? nullptr : &*found;
}

const DailyQuestProto* DailyQuestController::getQuestProto(int id) const {
    const auto found = std::ranges::find(protos, id, &DailyQuestProto::id);
    return found == protos.end() ? nullptr : &*found;
}

// Empty when the quest, its goal or the item's prototype is absent.
std::string DailyQuestController::getActiveItemName() const {
    const DailyQuestGoal* goal = quest ? quest->getActiveGoal() : nullptr;
    const DailyQuestItemProto* item = goal ? getItemProto(goal->itemId) : nullptr;
    return item ? item->name : std::string();
}

void DailyQuestController::completeLevel(int level) {
    if (!activated || !quest || !quest->visible) return;
    if (quest->checkLevel(level)) {
        quest->completeLevel(level);
        save();
    }
    // Stands outside the check above, so a change still pending from elsewhere is drawn as well.
    if (quest->changed) {
        updatePanel();
        events().dispatch(EVENT_UPDATE_DAILY_QUEST_MARKERS);
    }
}

void DailyQuestController::startTimer() {
    // An existing timer is kept, so repeated refreshes do not add a second one.
    if (!timer) timer = scheduler().schedule({.interval = 1}, [this](float dt) { updateTimer(dt); });
}

void DailyQuestController::refresh() {
    startTimer();
    updatePanel();
    // Updates at once instead of waiting a second for the first tick.
    updateTimer(0);
    events().dispatch(EVENT_UPDATE_DAILY_QUEST_MARKERS);
}

void DailyQuestController::updateServerSave(const std::string& text) {
    activated = false;
    infoDue = false;
    quest.reset();
    saveListener = {};

    // A save without a quest still has daily quests, as soon as its player has come far enough.
    if (isReached()) {
        // The candidates must be rebuilt here, because pickLevels refills them only when empty and
        // would otherwise use those from before this save.
        updateLevels(mainMarkers());
        random::reseed48(static_cast<long>(Environment::get().now()));
        activated = true;
        infoDue = true;
        // Reads the given text, where loadSave would bring back the device's own quest.
        quest = restore(text);
        startListening();
    }
    if (activated) {
        if (!quest) generate();
        refresh();
    }
    // The save replaces the device's quest for good, not only until the next start.
    PlayerData::saveKey(PlayerData::KEY_DAILY_QUEST, serialize());
}

void DailyQuestController::removeInstance() {
    // The timer and the listener go first, because their callbacks use this object and its quest.
    timer = {};
    saveListener = {};
    events().removeAll(DailyQuest::EVENT_SAVE);
    // Dropped before protos is cleared, as the quest points into it.
    quest.reset();
    protos.clear();
    items.clear();
    candidates.clear();
    // Lets a later init activate again.
    activated = false;
    infoDue = false;
}
