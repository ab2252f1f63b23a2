/*
 * Turns the player's progress into one JSON object with a member for each part, queues it for the
 * backend, and spreads a received save back over the owners of the parts. On the way out,
 * SaveProgress has collectParts gather what the flags ask for, and sendToBackend wraps the result
 * with a short summary. On the way in, updateServerSave hands over the parts and calls
 * SaveProgress again without sending. Both directions share pendingSaveFlags, which remembers
 * parts saved on the device alone until a merging send picks them up.
 */
#include <cstdio>

#include "app/GameController.h"
#include "data/GameTimersData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "game/events/EventsController.h"
#include "map/GlobalMap.h"
#include "map/LevelMarker.h"
#include "map/LocationsController.h"
#include "quests/CollectionController.h"
#include "quests/DailyQuestController.h"
#include "quests/QuestController.h"
#include "social/JavaCallbacks.h"
#include "social/SocialManager.h"
#include "social/cABTest.h"
#include "social/playfab/ServerInteractionUtils.h"
#include "social/playfab/cCmdSaveRawPlayerProgress.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cPlayfabUser.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

/// A damaged record must not spoil the save that it travels in.
Json embed(const std::string& record) { return Json::parse(record).value_or(Json::object()); }

Json collectLevels(PlayerData::Levels& levels) {
    Json records = Json::object();
    for (auto& [number, record] : levels) {
        // Records that do not report isNotify stay out of the backend save and are not serialized
        // here either.
        if (record.isNotify()) records.set(record.GetStringId(), embed(record.serialize()));
    }
    return records;
}

/// Replaces a record by its counterpart among the received ones, or by the defaults when there is none.
void takeOver(LevelSave& record, const Json& received) {
    const std::string key = record.GetStringId();
    record.updateServerSave(received[key].dump());
    if (received.has(key)) record.serialize();
}

void refreshMarkers(const std::string& prefix) {
    LocationsController::getInstance()->updateLevels(prefix);
    LocationsController::getInstance()->updateByPrefix(prefix);
}

}  // namespace

void PlayerData::SaveProgress(uint16_t flags, bool toServer, bool mergePending) {
    const bool sending =
        toServer && SocialManager::getInstance()->isLoggedIn() && cPlayfabUser::CurrentUser()->IsSaveProgressAllowed();
    // Must come before collectParts, which gathers by the merged flags. After a device save of
    // quests (2), a merging save of levels (64) goes out as 66; without merging it stays 64 and
    // the quests keep waiting.
    if (sending && mergePending) flags |= std::exchange(pendingSaveFlags, 0);

    // Needed even when nothing is sent, because most parts write their stored key while they are
    // serialized. Flags without a known bit give an empty object, which ends the save here.
    const Json parts = collectParts(flags);
    if (parts.size() == 0) return;
    UpdateLastTimeSave();
    if (flags & SAVE_LEVELS) JavaCallbacks::publishScores(getAllScores(""));

    if (!toServer) pendingSaveFlags |= flags;
    if (sending) sendToBackend(parts, flags);
}

Json PlayerData::collectParts(uint16_t flags) {
    Json parts = Json::object();
    const auto add = [&](eSaveFlags part, const std::string& record) {
        // The lookup throws for a bit without a name, so a new part needs an entry in GetSaveFlags
        // as well as its line below. A damaged record still gets its member, as an empty object.
        parts.set(GetSaveFlags().at(part), embed(record));
    };

    if (flags & SAVE_PROFILE) add(SAVE_PROFILE, UserProfileSave::getInstance()->serialize());
    if (flags & SAVE_QUESTS) add(SAVE_QUESTS, QuestController::getInstance()->serialize());
    if (flags & SAVE_BONUS) add(SAVE_BONUS, dailyBonusRecord.serialize());
    if (flags & SAVE_INVENTORY) {
        // The text is read back from the store, so the live inventory has to be stored first, or
        // the save would carry an older one.
        storePlayerInventory();
        add(SAVE_INVENTORY, getKey(KEY_PLAYER_INVENTORY));
    }
    if (flags & SAVE_DAILY_QUEST) add(SAVE_DAILY_QUEST, DailyQuestController::getInstance()->serialize());
    if (flags & SAVE_AB_TEST) add(SAVE_AB_TEST, cABTest::GetInstance()->serialize());
    if (flags & SAVE_EVENTS_PROGRESS) add(SAVE_EVENTS_PROGRESS, EventsController::getInstance()->serialize());
    if (flags & SAVE_TUTORIAL) add(SAVE_TUTORIAL, TutorialManager::getInstance()->serialize());
    if (flags & SAVE_TIMERS) add(SAVE_TIMERS, GameTimersData::getInstance()->SerializeJson());
    if (flags & SAVE_COLLECTIONS) parts.set(GetSaveFlags().at(SAVE_COLLECTIONS), collectCollections());
    if (flags & SAVE_LEVELS) {
        // One bit yields two members: the main map under the flag's name, and the other maps under
        // KEY_BONUS_LEVELS with one object for each prefix.
        parts.set(GetSaveFlags().at(SAVE_LEVELS), collectLevels(mainLevels));
        Json otherMaps = Json::object();
        for (auto& [prefix, levels] : prefixLevels) otherMaps.set(prefix, collectLevels(levels));
        parts.set(KEY_BONUS_LEVELS, std::move(otherMaps));
    }
    return parts;
}

Json PlayerData::collectCollections() const {
    Json records = Json::object();
    for (const int id : CollectionController::getInstance()->getCollectionIds()) {
        records.set(KEY_COLLECTION + std::to_string(id), embed(loadCollectionState(id)));
    }
    return records;
}

void PlayerData::sendToBackend(const Json& parts, uint16_t flags) {
    std::puts("---saves to server---");
    // The summary arrives as text and is parsed again, so that it nests as an object and not as a
    // quoted string.
    const Json save =
        Json::object({{"GlobalProgress", parts}, {"SaveOverview", embed(GenerateSaveOverviewJson(false))}});
    cPlayfabTasksManager::Queue<cCmdSaveRawPlayerProgress>(flags, save.dump());
    SaveFbIdLinkedToThisDevice(cPlayfabUser::CurrentUser()->facebookId);
}

std::string PlayerData::GenerateSaveOverviewJson(bool useLinkedId) const {
    using enum InventoryResourceType;
    Json resources = Json::array();
    for (const InventoryResourceType type : {Coins, BonusOctopus, BonusFireball, BonusRecolor, BoosterBalls,
                                             BoosterBomb, BoosterTornado, BoosterThirdBall, BoosterAim}) {
        const int amount = PlayerInventory::getInstance()->getResAmount(type);
        // A resource that has run out is left out: 50 Coins and no BonusOctopus give one entry.
        if (amount > 0) resources.push(Json::object({{"id", static_cast<int>(type)}, {"amount", amount}}));
    }
    const std::string socialId = useLinkedId ? ReadFbIdLinkedToThisDevice() : cPlayfabUser::CurrentUser()->facebookId;
    return Json::object({{"time", lastSaveTime},
                         {"levels", GetLevelPassedCount(true)},
                         {"uuid", ServerInteractionUtils::GetInstallationID()},
                         {"fbid", socialId},
                         {"resources", resources}})
        .dump();
}

// Expects the object of parts itself, without the GlobalProgress wrapper that sendToBackend adds.
// A part missing from the save leaves its owner as it is, and a text that is not a JSON object
// changes nothing.
void PlayerData::updateServerSave(const std::string& text) {
    const Json save = Json::parse(text).value_or(Json());
    if (!save.isObject()) return;

    // Hands a part to its owner, and saves it on the device.
    const auto apply = [&](eSaveFlags part, auto* owner) {
        const std::string& name = GetSaveFlags().at(part);
        if (!save.has(name)) return false;
        owner->updateServerSave(save[name].dump());
        if (part == SAVE_BONUS) updateDailyBonus();
        // Nothing is sent back, but the part becomes pending and travels with the next merging
        // send.
        SaveProgress(part, false, false);
        return true;
    };
    // The same for the parts whose `serialize` does not write their key.
    const auto applyAndStore = [&](eSaveFlags part, auto* owner, const char* key) {
        if (apply(part, owner)) saveKey(key, owner->serialize());
    };

    apply(SAVE_PROFILE, UserProfileSave::getInstance());
    apply(SAVE_QUESTS, QuestController::getInstance());
    applyAndStore(SAVE_TUTORIAL, TutorialManager::getInstance(), KEY_TUTORIAL);
    apply(SAVE_COLLECTIONS, CollectionController::getInstance());
    if (save.has(KEY_BONUS_LEVELS)) updateBonusLevels(save[KEY_BONUS_LEVELS]);
    if (const std::string& levels = GetSaveFlags().at(SAVE_LEVELS); save.has(levels)) updateMainLevels(save[levels]);
    apply(SAVE_BONUS, &dailyBonusRecord);
    apply(SAVE_TIMERS, GameTimersData::getInstance());
    apply(SAVE_INVENTORY, PlayerInventory::getInstance());
    applyAndStore(SAVE_DAILY_QUEST, DailyQuestController::getInstance(), KEY_DAILY_QUEST);
    applyAndStore(SAVE_AB_TEST, cABTest::GetInstance(), KEY_AB_TEST);
    applyAndStore(SAVE_EVENTS_PROGRESS, EventsController::getInstance(), KEY_EVENTS_PROGRESS);

    // A map that is still on its way in reads the new state when it enters.
    if (GameController::isSceneReady(SCENE_TYPE::MAP) && GlobalMap::getMapInstance()->isRunning()) {
        GlobalMap::getMapInstance()->onEnter();
        GlobalMap::getMapInstance()->updateGui();
    }
}

// Goes by the markers, and getLevel creates records that are not loaded yet, so each level with a
// marker is overwritten. Levels that the save lacks fall back to the defaults.
void PlayerData::updateBonusLevels(const Json& received) {
    LocationsController* locations = LocationsController::getInstance();
    for (const std::string& prefix : locations->getVectorMapID()) {
        if (prefix.empty()) continue;
        for (LevelMarker* marker : locations->getMarkers(prefix)) {
            takeOver(*getLevel(marker->getLevel(), prefix), received[prefix]);
            marker->updateProgressData();
        }
        locations->updateByPrefix(prefix);
    }
    // Saved once after the loops, since each such save collects the levels of all maps.
    SaveProgress(SAVE_LEVELS, false, false);
}

void PlayerData::updateMainLevels(const Json& received) {
    for (auto& [number, record] : mainLevels) takeOver(record, received);
    SaveProgress(SAVE_LEVELS, false, false);

    refreshMarkers("");
    if (const std::string& prefix = GameController::getInstance()->mapPrefix; !prefix.empty()) refreshMarkers(prefix);
    LocationsController::getInstance()->autoCompleteLockMarker();
}
