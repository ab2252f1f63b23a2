/*
 * Keeps up to three quests active, passes reports of progress to them, pays the finished ones and
 * refills the free places, first with fixed quests in the order of their ids and then with
 * generated ones. The fixed quests live in a map for good and share their objects with the active
 * list, while a generated quest lives only in that list. LoadQuestConfig ends by reading the
 * stored record and filling the places, so the prototypes must be loaded before it if that pass is
 * to generate quests. Changes are stored through save.
 */
#include "quests/QuestController.h"

#include <algorithm>

#include "app/GameController.h"
#include "data/PlayerData.h"
#include "data/SaveFlags.h"
#include "data/UserProfileSave.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"

using namespace engine;

namespace {

constexpr size_t kPlaces = 3;

}  // namespace

void QuestController::LoadQuestConfig(const Json& quests) {
    nextFixedId = 1;
    active.clear();
    for (const Json& entry : quests.elements()) {
        const auto id = static_cast<unsigned>(std::max(0, entry["id"].asInt()));
        Quest quest = QuestBase::create(entry["type"].asString(), id);
        // An entry of an unknown type is left out, and the rest still load.
        if (!quest) continue;
        quest->LoadQuest(entry);
        if (entry.has("reward")) quest->LoadRewards(entry["reward"]);
        // When two entries share an id, the later one replaces the earlier.
        fixed[id] = std::move(quest);
    }
    // This must follow the loop, since the record names fixed quests by id and they are looked up
    // in the map.
    deserialize(PlayerData::getKey(PlayerData::KEY_QUESTS));
}

void QuestController::loadGenerateQuestConfig(const Json& list) {
    for (const Json& entry : list.elements()) {
        std::unique_ptr<GenerateQuestProto> proto = GenerateQuestProto::create(entry["type"].asString());
        if (!proto) continue;
        proto->load(entry);
        prototypes[static_cast<unsigned>(std::max(0, entry["id"].asInt()))] = std::move(proto);
    }
}

bool QuestController::activateFixedQuests() {
    // The ids are walked as the configuration holds them, not counted up to the highest: ids far apart stay cheap.
    bool taken = false;
    // With ids 1, 5, 900 and 901 and three free places, 1, 5 and 900 are taken and nextFixedId
    // becomes 901, where the next call goes on.
    for (auto found = fixed.lower_bound(nextFixedId); found != fixed.end() && active.size() < kPlaces; ++found) {
        nextFixedId = found->first + 1;
        // Quests restored as active or already collected are passed over and not started again.
        if (found->second->getStatus() != QuestBase::WAITING) continue;
        found->second->ResetQuest();
        // New quests go to the front, so indices into the list are no longer valid after a refill.
        active.insert(active.begin(), found->second);
        taken = true;
    }
    return taken;
}

bool QuestController::ActivateNextQuests() {
    const bool taken = activateFixedQuests();
    // generateQuests stands first so that it runs even when fixed quests were taken; the other way
    // round, || would skip it and could leave places empty.
    if (generateQuests() || taken) save();
    return true;
}

bool QuestController::generateQuests() {
    if (active.size() >= kPlaces) {
        save();
        return true;
    }
    random::reseed48(PlayerData::GetCurrentTime());

    std::vector<GenerateQuestProto*> eligible;
    for (const auto& [id, proto] : prototypes) {
        if (checkGenerateQuestProto(*proto)) eligible.push_back(proto.get());
    }
    if (eligible.empty()) return false;
    random::shuffle48(eligible);

    const size_t places = kPlaces - active.size();
    size_t added = 0;
    for (GenerateQuestProto* proto : eligible) {
        if (added == places) break;
        // The type is tested again because two eligible prototypes may share one, and the first of
        // them to be picked takes it.
        if (isActive(proto->getQuestType())) continue;
        Quest quest = QuestBase::create(proto->getTypeName(), static_cast<unsigned>(std::max(0, proto->getId())));
        if (!quest) continue;
        quest->loadByGenerateQuestProto(*proto);
        active.insert(active.begin(), std::move(quest));
        ++added;
    }
    save();
    return true;
}

bool QuestController::checkGenerateQuestProto(const GenerateQuestProto& proto) const {
    const std::string& prefix = GameController::getInstance()->mapPrefix;
    const LevelMarker* playable = LocationsController::GetMaxAvailableLevelMarker(prefix);
    // Without a playable marker there is no level to compare, so nothing is offered.
    if (!playable || !proto.checkLevel(playable->getLevel()) || checkTypeActiveQuest(proto)) return false;

    // Nothing is left to win stars or beat bosses in once the map's last level is passed.
    const bool needsNewLevels =
        proto.getQuestType() == QuestType::LevelStars || proto.getQuestType() == QuestType::Bosses;
    const bool atTheEnd = playable == LocationsController::getInstance()->getLastLevelMarker(prefix) &&
                          playable->getState() == LEVEL_STATE::PASSED;
    return !(needsNewLevels && atTheEnd);
}

bool QuestController::checkTypeActiveQuest(const GenerateQuestProto& proto) const {
    return isActive(proto.getQuestType());
}

bool QuestController::isActive(QuestType type) const {
    return std::ranges::any_of(active, [type](const Quest& quest) { return quest->getType() == type; });
}

bool QuestController::isActivated() const { return activated || UserProfileSave::getInstance()->quests_activated; }

void QuestController::Activate() {
    activated = true;
    UserProfileSave::getInstance()->setQuestsActivated(true);
}

void QuestController::UpdateQuest(QuestType type, const QuestParamsBase& params) {
    if (!isActivated()) return;
    bool changed = false;
    for (const Quest& quest : active) {
        // With |= each matching quest gets the report; || would stop at the first that takes it.
        // One save then covers them all.
        if (quest->getType() == type) changed |= quest->UpdateQuest(params);
    }
    if (changed) save();
}

int QuestController::getIndexFinishedQuest() const {
    // A quest that is complete already has nothing left to give.
    const auto found = std::ranges::find_if(
        active, [](const Quest& quest) { return quest->isFinished() && quest->getStatus() != QuestBase::COMPLETE; });
    return found == active.end() ? -1 : static_cast<int>(found - active.begin());
}

bool QuestController::CompleteFinishedActiveQuest(const QuestBase* quest) {
    // The pointer is only compared until it is found in the list, so one to a quest that has
    // already gone is not dereferenced.
    const auto found = std::ranges::find_if(active, [quest](const Quest& q) { return q.get() == quest; });
    if (found == active.end() || !quest->isFinished() || quest->getStatus() == QuestBase::COMPLETE) return false;
    // This copy keeps the quest alive: for a generated quest the list may hold the last reference,
    // which erase drops.
    const Quest taken = *found;
    taken->SetComplete(true);
    // A generated quest carries its prototype's id, which could equal that of a fixed quest and
    // mark the wrong one as collected.
    if (!taken->isGenerated()) completed.push_back(static_cast<int>(taken->getId()));
    active.erase(found);
    // Saved before the refill, because ActivateNextQuests does not save when it finds no new
    // quest.
    PlayerData::getInstance()->SaveProgress(SAVE_QUESTS, true, false);
    ActivateNextQuests();
    return true;
}

bool QuestController::CompleteFinishedActiveQuest(const std::vector<int>& indices) {
    if (indices.size() > active.size()) return false;
    // The quests are gathered before any is completed, since each completion shifts the list. For
    // indices 0 and 2 of three quests, removing the first without a replacement would leave
    // nothing at index 2.
    std::vector<Quest> chosen;
    for (const int index : indices) {
        if (index >= 0 && static_cast<size_t>(index) < active.size()) chosen.push_back(active[index]);
    }
    bool result = false;
    // The result is that of the last chosen quest. An index given twice fails the second time, as
    // its quest has left the list.
    for (const Quest& quest : chosen) result = CompleteFinishedActiveQuest(quest.get());
    return result;
}

void QuestController::cheatFinishQuest() {
    const auto found = std::ranges::find_if(active, [](const Quest& quest) { return !quest->isFinished(); });
    if (found != active.end()) (*found)->cheatFinish();
}

// This also writes the text to the device, so a call before the stored record is read would
// replace it by an empty one.
std::string QuestController::serialize() {
    Json record = Json::object();
    if (!completed.empty()) {
        Json ids = Json::array();
        for (const int id : completed) ids.push(id);
        record.set("complete", std::move(ids));
    }
    if (!active.empty()) {
        Json list = Json::array();
        for (const Quest& quest : active) list.push(quest->getJson());
        record.set("active", std::move(list));
    }
    const std::string text = record.dump();
    PlayerData::saveKey(PlayerData::KEY_QUESTS, text);
    return text;
}

void QuestController::deserialize(const std::string& text) {
    const Json record = Json::parse(text).value_or(Json());
    if (!record.isObject()) return;

    for (const Json& id : record["complete"].elements()) {
        // An id that is not a number becomes -1, and as unsigned the highest value, which finds no
        // quest unless one has that very id.
        const auto found = fixed.find(static_cast<unsigned>(id.asInt(-1)));
        if (found == fixed.end() || std::ranges::find(completed, id.asInt()) != completed.end()) continue;
        completed.push_back(id.asInt());
        // The reward was paid when the quest was collected. Marking these quests first lets the
        // loop below refuse an active entry for any of them.
        found->second->SetComplete(false);
    }

    bool reset = false;
    for (const Json& element : record["active"].elements()) {
        const auto id = static_cast<unsigned>(std::max(0, element["id"].asInt()));
        Quest quest;
        // A generated quest is built anew from its type number, while a fixed one is the shared
        // object from the map.
        if (element["generated"].asBool()) {
            quest = QuestBase::create(element["type"].asInt(), id);
        } else if (const auto found = fixed.find(id); found != fixed.end()) {
            quest = found->second;
        }
        // A damaged record may name a quest twice, or one that was collected.
        if (!quest || std::ranges::find(active, quest) != active.end() || quest->getStatus() == QuestBase::COMPLETE)
            continue;
        quest->Deserialize(element.dump());
        // Tested again because Deserialize may have just read a COMPLETE status; the size test
        // holds a longer record to three quests.
        if (quest->getStatus() == QuestBase::COMPLETE || active.size() == kPlaces) continue;
        active.push_back(quest);
        // An entry whose status was stored as waiting, or could not be read, takes its place and
        // starts from zero.
        if (quest->getStatus() == QuestBase::WAITING) {
            quest->ResetQuest();
            reset = true;
        }
    }
    if (reset) save();

    ActivateNextQuests();
    if (UserProfileSave::getInstance()->quests_activated) Activate();
}

// Only the stored record goes; the quests in memory stay as they are, and a later save writes them
// again.
void QuestController::reset() { PlayerData::deleteKey(PlayerData::KEY_QUESTS); }

void QuestController::updateServerSave(const std::string& text) {
    active.clear();
    nextFixedId = 1;
    finishedQuestsShown = false;
    activated = false;
    completed.clear();
    // The quests must be waiting again before the new record is read, or those collected under the
    // old one would be refused as active.
    for (auto& [id, quest] : fixed) quest->resetDefault();
    deserialize(text);
    // deserialize returns early on text that is no object, without filling the places, so the
    // fixed quests are started here.
    activateFixedQuests();
    activated = UserProfileSave::getInstance()->quests_activated;
}

void QuestController::save() {
    if (!PlayerData::isInit()) {
        // Still starting: the device keeps the record, and the next save carries it to the backend.
        serialize();
        return;
    }
    PlayerData::getInstance()->SaveProgress(SAVE_QUESTS, !GameController::isCurrent(SCENE_TYPE::LEVEL), false);
}
