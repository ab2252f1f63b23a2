/*
 * Restores the player's stored state at start and writes its parts back to the device's settings
 * under fixed keys. A part that changes is stored as text first, and SaveProgress then gets its
 * flag, to send it to the backend or leave it pending. Timer events come back through
 * timersUpdate, which refills lives and tells the screens. The daily bonus, the starter pack and
 * the length of the first session are also worked out here, from the current time and the restored
 * records.
 */
#include "data/PlayerData.h"

#include "app/GameController.h"
#include "data/GameData.h"
#include "data/GameTimersData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "game/events/EventsController.h"
#include "map/MapEvents.h"
#include "social/JavaCallbacks.h"
#include "social/cABTest.h"
#include "tutorial/TutorialManager.h"

using namespace engine;

namespace {

constexpr auto kVersion = "2.5.14";
constexpr auto kKeyVersion = "version";
constexpr auto kKeyMessages = "messages_json";
constexpr auto kKeyLinkedId = "fb_linked";
constexpr auto kEmptyRecord = "{}";

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kDailyBonusDays = 5;
// A longer break ends the first session.
constexpr int64_t kSessionBreakSeconds = 90;

// Lets isInit answer without getInstance, which could create the player data.
bool instanceExists = false;

}  // namespace

PlayerData* PlayerData::getInstance() { return singleton<PlayerData>(); }

bool PlayerData::isInit() { return instanceExists; }

void PlayerData::ReadLastTimeSave() { lastSaveTime = settings().getInt(KEY_LAST_TIME_SAVE); }

void PlayerData::UpdateLastTimeSave() {
    lastSaveTime = GetCurrentTime();
    settings().setInt(KEY_LAST_TIME_SAVE, lastSaveTime);
}

// The profile comes first, because the timers need its starter pack mark, the session mark needs
// firstSession, and the bank data depends on whether the player pays.
void PlayerData::init() {
    instanceExists = true;
    ReadLastTimeSave();
    // Written only when nothing is stored, so an update of the game leaves the earlier version in
    // place. The empty fallback matters: the default one, "{}", would pass for a stored version.
    if (getKey(kKeyVersion, "").empty()) saveKey(kKeyVersion, kVersion);

    restoreProfile();
    restoreTimers();
    dailyBonusRecord.deserialize(getKey(KEY_DAILY_BONUS));
    updateDailyBonus();
    cABTest::GetInstance()->deserialize(getKey(KEY_AB_TEST));
    EventsController::getInstance()->deserialize(getKey(KEY_EVENTS_PROGRESS));

    sessionMark = firstSession ? GetCurrentTime() : NOT_COUNTING;
    GameData::reloadBankData(UserProfileSave::getInstance()->paying_user);
    JavaCallbacks::publishScores(getAllScores(""));
}

void PlayerData::restoreProfile() {
    UserProfileSave* profile = UserProfileSave::getInstance();
    profile->deserialize(getKey(KEY_USER_PROFILE));
    // Read before the mark is cleared, so this run still knows that it is the first while the next
    // start finds false.
    firstSession = profile->first_session;
    profile->setFirstSession(false);

    sessionLength = profile->first_session_length;
    if (sessionLength > 0 && !firstSession) {
        sessionLength = 0;
        profile->setFirstSessionLength(0);
    }
}

void PlayerData::restoreTimers() {
    // Listening starts before the timers are restored, so that an update sent meanwhile is not
    // missed.
    timerListener = events().listen(GameTimersData::EVENT_UPDATE, [this](const Event& event) {
        if (const auto* timer = event.get<GameTimerInfo>()) timersUpdate(*timer);
    });
    GameTimersData* timers = GameTimersData::getInstance();
    timers->Deserialize();
    if (!UserProfileSave::getInstance()->starter_pack_activated) activateStarterPack();
    for (const GameTimerType type : {TIMER_LIFE, TIMER_UNLIMITED_LIVES, TIMER_STARTER_PACK}) {
        timers->SetTimerAdditionalUpdateDelay(type, GameTimersData::EVERY_SECOND);
    }
}

void PlayerData::saveKey(const std::string& key, const std::string& text) { settings().setString(key, text); }

std::string PlayerData::getKey(const std::string& key, const std::string& fallback) {
    return settings().getString(key, fallback);
}

void PlayerData::deleteKey(const std::string& key) { settings().erase(key); }

void PlayerData::storeBoolParam(const std::string& key, bool value) { settings().setBool(key, value); }

bool PlayerData::getBoolParam(const std::string& key, bool fallback) { return settings().getBool(key, fallback); }

void PlayerData::SaveMessages(const std::string& text) { saveKey(kKeyMessages, text); }

std::string PlayerData::GetMessages() { return getKey(kKeyMessages, ""); }

void PlayerData::SaveFbIdLinkedToThisDevice(const std::string& id) { saveKey(kKeyLinkedId, id); }

std::string PlayerData::ReadFbIdLinkedToThisDevice() { return getKey(kKeyLinkedId, ""); }

int64_t PlayerData::GetCurrentTime() { return Environment::get().now(); }

std::string PlayerData::getCurrentVersion() { return kVersion; }

bool PlayerData::CheckVersionGame(const std::string& version) {
    const std::vector<std::string> current = split(kVersion, '.');
    std::vector<std::string> other = split(version, '.');
    other.resize(current.size());
    return !std::ranges::lexicographical_compare(current, other, {}, parseInt, parseInt);
}

void PlayerData::storePlayerInventory() { saveKey(KEY_PLAYER_INVENTORY, PlayerInventory::getInstance()->serialize()); }

void PlayerData::restorePlayerInventory() {
    const std::string text = getKey(KEY_PLAYER_INVENTORY);
    // A missing record also reads as "{}", so both cases mean a first launch. The starting
    // resources are stored at once, and the next start restores them instead of granting them
    // again.
    if (text != kEmptyRecord) {
        PlayerInventory::getInstance()->deserialize(text);
        return;
    }
    PlayerInventory::getInstance()->firstLaunchInitResources();
    storePlayerInventory();
}

void PlayerData::storeTutorial(bool save) {
    saveKey(KEY_TUTORIAL, TutorialManager::getInstance()->serialize());
    // During a level the tutorial is not sent but left pending.
    if (save) SaveProgress(SAVE_TUTORIAL, !GameController::isCurrent(SCENE_TYPE::LEVEL), false);
}

void PlayerData::restoreTutorial() { TutorialManager::getInstance()->deserialize(getKey(KEY_TUTORIAL)); }

void PlayerData::saveCollectionState(int id, const std::string& text, bool toServer) {
    saveKey(KEY_COLLECTION + std::to_string(id), text);
    // Without toServer the part does not even become pending here, unlike in saveAbTest, which
    // passes its flag on either way.
    if (toServer) SaveProgress(SAVE_COLLECTIONS, true, false);
}

std::string PlayerData::loadCollectionState(int id) const { return getKey(KEY_COLLECTION + std::to_string(id)); }

void PlayerData::saveDailyQuest(const std::string& text) {
    saveKey(KEY_DAILY_QUEST, text);
    SaveProgress(SAVE_DAILY_QUEST, true, false);
}

std::string PlayerData::loadDailyQuest() const { return getKey(KEY_DAILY_QUEST); }

void PlayerData::saveAbTest(const std::string& text, bool toServer) {
    saveKey(KEY_AB_TEST, text);
    SaveProgress(SAVE_AB_TEST, toServer, false);
}

void PlayerData::SaveAbTest(const std::string& text, bool toServer) {
    if (isInit()) {
        getInstance()->saveAbTest(text, toServer);
    } else {
        saveKey(KEY_AB_TEST, text);
    }
}

void PlayerData::saveEventsProgress(const std::string& text, bool toServer) {
    saveKey(KEY_EVENTS_PROGRESS, text);
    SaveProgress(SAVE_EVENTS_PROGRESS, toServer, false);
}

void PlayerData::store(bool toServer) { SaveProgress(SAVE_TIMERS, toServer, toServer); }

void PlayerData::timersUpdate(const GameTimerInfo& timer) {
    switch (timer.type) {
        case TIMER_LIFE:
            if (timer.finished) {
                // After the timer has run out, secondsLeft counts below zero, and its negation is
                // the time overdue.
                refillLives(-timer.secondsLeft);
            } else {
                PlayerInventory::getInstance()->getResource(InventoryResourceType::Lives)->timer = timer.secondsLeft;
            }
            [[fallthrough]];
        case TIMER_UNLIMITED_LIVES: events().dispatch(timer.finished ? "update_data" : "update_lives_timer"); break;
        case TIMER_STARTER_PACK:
            if (!timer.finished) events().dispatch("starter_pack_updated");
            break;
    }
}

void PlayerData::refillLives(int64_t overdue) {
    constexpr int kPeriod = PlayerInventory::LIFE_REFILL_SECONDS;
    const int top = PlayerInventory::getInstance()->getResourceTopBound(InventoryResourceType::Lives);
    // The extra one is the life whose timer has just run out. With a period of 1800 seconds and
    // 4000 overdue, 4000 / 1800 + 1 gives 3 lives, and 400 seconds of the next period are gone, so
    // the new timer runs for 1400. The limit is applied before the cast, so a very long absence
    // cannot overflow the int.
    const auto lives = static_cast<int>(std::min<int64_t>(overdue / kPeriod + 1, top));

    // The remainder is started first: crediting the lives leaves a running timer alone, and stops it when they are
    // full.
    GameTimersData::getInstance()->StartTimer(TIMER_LIFE, kPeriod - overdue % kPeriod, GameTimersData::EVERY_SECOND);
    PlayerInventory::addRes(InventoryResourceType::Lives, lives, false, false);
    store(true);
}

void PlayerData::updateDailyBonus() {
    DailyBonusSave& record = dailyBonusRecord;
    const auto today = static_cast<double>(GetCurrentTime() / kSecondsPerDay);
    // A first visit only sets the starting day. daysAway is then 0, so the first bonus comes on a
    // later day.
    if (record.last_visit_day == 0) {
        record.last_visit_day = today;
        SaveProgress(SAVE_BONUS, true, false);
    }

    const double daysAway = today - record.last_visit_day;
    record.active = daysAway >= 1;
    if (!record.active) return;
    // The cycle advances only from one day to the very next. After day 3, a visit on the next day
    // gives 4 and a later one gives 1; day 5 is followed by 1 again.
    const bool cycleGoesOn = daysAway == 1 && record.day >= 0 && record.day < kDailyBonusDays;
    record.day = cycleGoesOn ? record.day + 1 : 1;
    record.last_visit_day = today;
}

void PlayerData::storeDailyBonus(bool toServer, bool mergePending) {
    dailyBonusRecord.active = false;
    SaveProgress(SAVE_BONUS, toServer, mergePending);
}

void PlayerData::activateStarterPack() {
    const int duration = GameData::getInstance()->getIntParam("starter_pack_time");
    GameTimersData::getInstance()->StartTimer(TIMER_STARTER_PACK, duration, GameTimersData::EVERY_SECOND);
    // This mark keeps restoreTimers from starting the pack again at the next launch.
    UserProfileSave::getInstance()->setStarterPackActivated(true);
    SaveProgress(SAVE_TIMERS, true, false);
}

void PlayerData::endStarterPack() {
    GameTimersData::getInstance()->StopTimer(TIMER_STARTER_PACK);
    starterPackDue = false;
    SaveProgress(SAVE_TIMERS, true, false);
    events().dispatch(EVENT_STARTER_PACK_UPDATED);
}

bool PlayerData::isStarterPackActive() const {
    return GameTimersData::getInstance()->GetTimerActivityState(TIMER_STARTER_PACK);
}

void PlayerData::stopSessionTimer() {
    if (!firstSession || sessionMark == NOT_COUNTING) return;
    const int64_t now = GetCurrentTime();
    // The mark moves to now with each call, so no time is counted twice: from a mark at 100, calls
    // at 160 and 200 add 60 and 40.
    sessionLength += now - std::exchange(sessionMark, now);
    UserProfileSave::getInstance()->setFirstSessionLength(sessionLength);
}

void PlayerData::resumeSessionTimer() {
    // The mark still holds the time of the last stop. After a stop at 200, resuming at 289 adds
    // the 89 seconds of the break, while resuming at 290 ends the measuring and leaves the stored
    // length as it was.
    if (GetCurrentTime() - sessionMark < kSessionBreakSeconds) {
        stopSessionTimer();  // a short break counts as play
    } else {
        firstSession = false;
        sessionMark = NOT_COUNTING;
    }
}
