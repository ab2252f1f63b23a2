/*
 * Turns the state of the game into a set of delayed local notifications, handed one by one to
 * SocialManager. A saved choice decides whether reminders are on, and init must have seen it
 * switched on before setup does anything. Each setup then clears the old schedule and builds a new
 * one from fixed delays, timers, the map and running events. Delays are seconds counted from the
 * moment of scheduling.
 */
#include "social/PushNotificationsController.h"

#include "app/GameController.h"
#include "data/GameTimersData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "engine/Engine.h"
#include "game/PlayerInventory.h"
#include "game/events/EventsController.h"
#include "map/LocationsController.h"
#include "social/SocialManager.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int64_t kDay = 86400;
constexpr int kMaxLivesWaitedFor = 4;
// Twenty minutes: the next life gets a reminder of its own only when it is at most this far away.
constexpr int64_t kSoonLifeSeconds = 1200;
constexpr int64_t kTwelveHoursLeft = 43199;  // and more
constexpr int64_t kFourHoursLeft = 14400;    // and more
constexpr int64_t kTwelveHourWarning = 43201;
constexpr int64_t kFourHourWarning = 14401;
constexpr int kEventEndId = 19;

// One fixed reminder: its text key, its delay in seconds and the id it is scheduled under. The
// flag is handed on to setupNotifier unchanged, and only the five-day reminder sets it.
struct Reminder {
    const char* key;
    int64_t delay;
    int id;
    bool flag = false;
};

// A few seconds past each whole day, so that reminders of one day never come at the same moment.
constexpr Reminder kFixedReminders[] = {
    {"retention_return", 86401, 2},           {"notification_retention_return_2", 172802, 3},
    {"retention_return", 259203, 4},          {"notification_retention_return_5", 432004, 15, true},
    {"retention_return", 604805, 5},          {"retention_return", 2592006, 6},
    {"notification_daily_bonus", 86407, 11},  {"notification_daily_bonus", 172807, 12},
    {"notification_daily_bonus", 259207, 13}, {"notification_daily_bonus", 345607, 14},
};

/// A delay that has already passed, or does not fit the Java side's number, schedules nothing.
void schedule(const std::string& key, int64_t delay, int id, bool flag = false) {
    if (delay < 0 || delay > std::numeric_limits<int>::max()) return;
    SocialManager::getInstance()->setupNotifier(static_cast<int>(delay), key, id, flag);
}

bool isReminderLevel(int level) { return level > 0 && level % 10 == 5; }

}  // namespace

PushNotificationsController* PushNotificationsController::getInstance() {
    return singleton<PushNotificationsController>();
}

void PushNotificationsController::init() {
    // The saved choice overwrites the field each time, so a value set only in memory does not
    // survive this call.
    enabled = UserProfileSave::getInstance()->push_notifications;
    if (!enabled) return;
    initialized = true;
    SocialManager::getInstance()->initPushNotifications();
}

void PushNotificationsController::activate() {
    enabled = true;
    // The profile must be written before init, which reads the choice back from it and would
    // otherwise switch reminders off again.
    UserProfileSave::getInstance()->setPushNotifications(true);
    init();
}

bool PushNotificationsController::checkShowWindow(int level) {
    if (enabled) return false;
    LevelSave* record = PlayerData::getInstance()->getLevel(level, GameController::getInstance()->mapPrefix);
    if (record->push_notification || !isReminderLevel(level)) return false;
    // The mark is kept in the level's record, so level 15 can answer true once and then answers
    // false, even if reminders are later off.
    record->setPushNotification(true);
    return true;
}

bool PushNotificationsController::showWindow(int level) {
    if (checkShowWindow(level)) activate();
    return false;
}

void PushNotificationsController::setup() {
    if (!enabled || !initialized) return;
    // Cancelling has to come first, or it would remove the reminders scheduled below. It also lets
    // setup run on every exit without piling up old ones.
    SocialManager::getInstance()->cancelNotifiers();
    for (const Reminder& reminder : kFixedReminders) schedule(reminder.key, reminder.delay, reminder.id, reminder.flag);
    scheduleLives();
    scheduleContentLock();
    scheduleStarterPack();
    scheduleEvents();
}

void PushNotificationsController::scheduleLives() const {
    const int lives = PlayerInventory::getInstance()->getResAmount(InventoryResourceType::Lives);
    const GameTimersData* timers = GameTimersData::getInstance();
    if (lives > kMaxLivesWaitedFor || !timers->GetTimerActivityState(TIMER_LIFE)) return;

    const int64_t nextLife = timers->GetTimer(TIMER_LIFE);
    // Falls when the fifth life is due: with 2 lives and 600 seconds to the next, that one makes 3
    // and two more refills are needed, so the delay is 600 + 2 * LIFE_REFILL_SECONDS. With 4 lives
    // it is just the time to the next life.
    schedule("life_restore_notify", nextLife + (kMaxLivesWaitedFor - lives) * PlayerInventory::LIFE_REFILL_SECONDS, 1);
    if (nextLife >= 0 && nextLife <= kSoonLifeSeconds) schedule("notification_add_life", nextLife, 0);
}

void PushNotificationsController::scheduleContentLock() const {
    const LevelMarker* highest =
        LocationsController::getInstance()->getLastAvailableLevelMarker(GameController::getInstance()->mapPrefix);
    // Only a blocker at the far end of the player's progress counts; an ordinary level there, or
    // no marker, needs no reminder.
    if (!highest || !highest->isBlocker()) return;
    // Nothing when the blocker's time has already come.
    const int64_t untilOpen = highest->getSecondsLeft();
    if (untilOpen <= 0) return;
    // One reminder at the opening and one on each of the next three days, under ids 7 to 10. With
    // 3600 seconds to wait, the delays are 3600, 90000, 176400 and 262800.
    for (int day = 0; day < 4; ++day) schedule("notification_content_lock", untilOpen + day * kDay, 7 + day);
}

void PushNotificationsController::scheduleStarterPack() const {
    const GameTimersData* timers = GameTimersData::getInstance();
    if (!timers->GetTimerActivityState(TIMER_STARTER_PACK)) return;
    // Whole days, rounded down: 250000 seconds left count as 2 and give only the one-day reminder,
    // while 259200 count as 3 and give both.
    const int64_t daysLeft = timers->GetTimer(TIMER_STARTER_PACK) / kDay;
    if (daysLeft >= 1) schedule("notification_content_starter_pack", 86408, 16);
    if (daysLeft >= 3) schedule("notification_content_starter_pack_72h", 259208, 16);
}

void PushNotificationsController::scheduleEvents() const {
    const EventsController* events = EventsController::getInstance();
    // Read once, so that all events are measured against the same moment.
    const int64_t now = cServerSettings::GetInstance()->GetServerTime();
    for (const cFairEventContent* fair : events->getActiveFairContents()) {
        for (const auto& [key, delay] : eventEndWarnings(fair->GetTimeLeftToComplete(now), fair->getMapPrefix())) {
            schedule(key, delay, kEventEndId);
        }
    }
    // An instant combo gets no warning of its end. The name "combo" takes the place that the map
    // prefix has in a fair's text key.
    if (const ActiveComboEventContent* combo = events->getActiveComboContent(); combo && !combo->instant) {
        for (const auto& [key, delay] : eventEndWarnings(combo->getTimeLeftToComplete(now), "combo")) {
            schedule(key, delay, kEventEndId);
        }
    }
}

// Each delay is the time left less the warning's lead. With 50000 seconds left the delays are 6799
// and 35599; with 20000 only the four-hour warning remains, at 5599; with 14400 or less the list
// is empty.
std::vector<std::pair<std::string, int64_t>> PushNotificationsController::eventEndWarnings(int64_t secondsLeft,
                                                                                           const std::string& name) {
    std::vector<std::pair<std::string, int64_t>> warnings;
    // Exactly 12 or 4 hours left would put a warning a second in the past.
    if (secondsLeft > kTwelveHoursLeft && secondsLeft >= kTwelveHourWarning) {
        warnings.emplace_back(format("notification_content_%s_left_12h", name.c_str()),
                              secondsLeft - kTwelveHourWarning);
    }
    if (secondsLeft >= kFourHoursLeft && secondsLeft >= kFourHourWarning) {
        warnings.emplace_back(format("notification_content_%s_left_4h", name.c_str()), secondsLeft - kFourHourWarning);
    }
    return warnings;
}

void PushNotificationsController::setReceiveLocalNotification(const std::string& name, const std::string& code) {
    receivedName = name;
    receivedCode = code;
}

void PushNotificationsController::start() {
    // A stored name is the sign that a notification opened the game. Without permission to start,
    // the name is kept, so a later call can still act on it.
    if (!startAllowed || receivedName.empty()) return;
    // Cleared so that the next call does nothing until another notification is received.
    receivedName.clear();
    receivedCode.clear();
    SocialManager::getInstance()->cancelNotifiers();
}
