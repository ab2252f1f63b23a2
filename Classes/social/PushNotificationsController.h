#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Local reminders for a player who has left the game. They switch on by themselves the first time a level-end popup
/// of level 5, 15, 25, ... closes; from then on every exit replaces the schedule with one made from the state of the
/// game: return reminders, daily bonuses, lives, a waiting blocker, the starter pack and the ends of running events.
class PushNotificationsController {
public:
    static PushNotificationsController* getInstance();

    void init();
    /// Switches reminders on for good.
    void activate();
    /// Whether closing the level-end popup of that level switches reminders on; it marks the level when so.
    bool checkShowWindow(int level);
    /// Switches them on when `checkShowWindow` says so. False: nothing is shown, and the caller goes on.
    bool showWindow(int level);

    /// Cancels every reminder and schedules those that the game's state calls for.
    void setup();

    /// The warnings 12 hours and 4 hours (and a second) before an event ends, as text keys and delays; none that
    /// would already be due.
    static std::vector<std::pair<std::string, int64_t>> eventEndWarnings(int64_t secondsLeft, const std::string& name);

    void setReceiveLocalNotification(const std::string& name, const std::string& code);
    /// Cancels the reminders when the game was opened from one.
    void start();

    bool enabled = false;
    bool initialized = false;
    bool startAllowed = false;
    std::string receivedName;
    std::string receivedCode;

private:
    void scheduleLives() const;
    void scheduleContentLock() const;
    void scheduleStarterPack() const;
    void scheduleEvents() const;
};
