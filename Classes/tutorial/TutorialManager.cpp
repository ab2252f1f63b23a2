#include "tutorial/TutorialManager.h"

#include "data/PlayerData.h"

using namespace engine;

namespace {

constexpr auto kShownTutors = "tutors";
constexpr auto kTemporaryFlags = "old_tutors";

bool isSet(const std::map<std::string, bool>& flags, const std::string& name) {
    const auto flag = flags.find(name);
    return flag != flags.end() && flag->second;
}

Json writeFlags(const std::map<std::string, bool>& flags) {
    Json list = Json::array();
    for (const auto& [name, showed] : flags) list.push(Json::object({{"name", name}, {"showed", showed}}));
    return list;
}

void readFlags(const Json& list, std::map<std::string, bool>& flags) {
    for (const Json& entry : list.elements()) {
        if (entry["name"].isString() && entry.has("showed")) flags[entry["name"].asString()] = entry["showed"].asBool();
    }
}

}  // namespace

TutorialManager* TutorialManager::getInstance() { return &immortal<TutorialManager>(); }

void TutorialManager::init() { PlayerData::getInstance()->restoreTutorial(); }

bool TutorialManager::isTutorHasShowed(const std::string& name) const { return isSet(shownTutors, name); }

bool TutorialManager::getTutorFlagTmp(const std::string& key) const { return isSet(tutorFlagsTmp, key); }

void TutorialManager::setStateParam(TutorStateParameters bits, bool on) {
    stateParams = on ? stateParams | bits : stateParams & ~bits;
}

std::string TutorialManager::serialize() {
    return Json::object({{kShownTutors, writeFlags(shownTutors)}, {kTemporaryFlags, writeFlags(tutorFlagsTmp)}}).dump();
}

void TutorialManager::deserialize(const std::string& text) {
    const Json saved = Json::parse(text).value_or(Json());
    readFlags(saved[kShownTutors], shownTutors);
    readFlags(saved[kTemporaryFlags], tutorFlagsTmp);
}

void TutorialManager::reset() {
    PlayerData::deleteKey(PlayerData::KEY_TUTORIAL);
    fullClear();
}

void TutorialManager::updateServerSave(const std::string& text) {
    fullClear();
    deserialize(text);
    PlayerData::getInstance()->storeTutorial(false);
}

void TutorialManager::fullClear() {
    shownTutors.clear();
    tutorFlagsTmp.clear();
    stateParams = 0;
}
