#pragma once

/// Local reminders for a player who has left the game. None is ever due.
class PushNotificationsController {
public:
    static PushNotificationsController* getInstance() {
        static PushNotificationsController instance;
        return &instance;
    }

    void init() {}
    void start() {}

    /// Rebuilds the schedule when the application exits.
    void setup() {}

    /// The player has agreed to reminders, of which none is due.
    void activate() {}

    /// Whether a popup was opened after this level.
    bool showWindow(int /*level*/) { return false; }

    bool startAllowed = false;
};
