#include "quests/QuestController.h"

#include "data/PlayerData.h"
#include "data/UserProfileSave.h"

bool QuestController::isActivated() const { return UserProfileSave::getInstance()->quests_activated; }

void QuestController::Activate() { UserProfileSave::getInstance()->setQuestsActivated(true); }

std::string QuestController::serialize() { return PlayerData::getKey(PlayerData::KEY_QUESTS); }

void QuestController::deserialize(const std::string& text) {
    if (engine::Json::parse(text).value_or(nullptr).isObject()) PlayerData::saveKey(PlayerData::KEY_QUESTS, text);
}

void QuestController::reset() { PlayerData::deleteKey(PlayerData::KEY_QUESTS); }
