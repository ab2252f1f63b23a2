// The reminders that leaving the game leaves behind, against times worked out by hand.
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "social/JavaCallbacks.h"
#include "social/PushNotificationsController.h"
#include "tests/support/GameTest.h"
#include "tools/drive/JavaDouble.h"

using namespace engine;

namespace {

constexpr int64_t kStart = 1'800'273'600;  // the driver's clock at launch

// Compared as a whole, so one check covers id, delay and text; the output operator makes a failed
// comparison readable.
struct Reminder {
    int id;
    int64_t delay;
    std::string text;
    bool operator==(const Reminder&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Reminder& r) {
        return out << r.id << " after " << r.delay << " " << r.text;
    }
};

class NotificationsTest : public GameTest {
protected:
    // The store is filled before the game launches and reads it. Levels 1 to 3 are won, so the
    // blocker at level 4 comes next, and its stored 7200 is the wait in seconds that the tests
    // expect.
    NotificationsTest() {
        options.overlay = Driver::dataFolder() / "../../tests/play/harbour";
        options.store = {
            {"level1", R"({"score":9,"star":1})"},
            {"level2", R"({"score":9,"star":1})"},
            {"level3", R"({"score":9,"star":1})"},
            {"cache_content", R"({"pw":{"v":{"n":999},"pt":7200,"l":[{"id":4,"t":"friends","p":[]}]}})"},
        };
    }

    void launch(bool remindersOn) {
        // Added just before the launch, since the setting is read from the stored profile. The
        // flag is written as a JSON word, not as a number.
        options.store.emplace_back("user_profile",
                                   format(R"({"first_comics":true,"first_launch":true,"push_notifications":%s})",
                                          remindersOn ? "true" : "false"));
        launchToMenu();
    }

    /// What the Java side has been told to show since it was last told to forget, by the seconds from now.
    std::vector<Reminder> leave() {
        JavaCallbacks::OnApplicationExit();
        game().wait(0.1f);
        std::vector<Reminder> scheduled;
        // Only calls after the latest cancel count, so a second leave() in one test does not
        // return the first list again. The id and the delay are passed as text and have to be
        // parsed.
        for (const java::Arguments& call : game().getJava().callsSinceCancel("addNotification")) {
            scheduled.push_back({std::stoi(std::get<std::string>(call.at(2))),
                                 std::stoll(std::get<std::string>(call.at(3))), std::get<std::string>(call.at(0))});
        }
        return scheduled;
    }

    static std::vector<int> ids(const std::vector<Reminder>& reminders) {
        std::vector<int> found;
        for (const Reminder& reminder : reminders) found.push_back(reminder.id);
        return found;
    }

    static int64_t now() { return Environment::get().now(); }

    static std::string text(const std::string& key) { return LocalizationData::getLocStr(key); }
};

TEST_F(NotificationsTest, OffLeavingSchedulesAndCancelsNothing) {
    launch(false);
    leave();
    // With reminders off, even the call that clears old ones must not be made.
    EXPECT_TRUE(game().getJava().callsOf("cancelNotifiers").empty());
    EXPECT_TRUE(game().getJava().callsOf("addNotification").empty());
}

TEST_F(NotificationsTest, LivesAndTheStarterPackAreRemindedOfWhileTheyWait) {
    const int64_t nextLife = kStart + 600;
    options.store.emplace_back("palyer_inventory", R"({"resources":[{"id":11,"amount":3}]})");
    // Three lives with the next one due 600 seconds after the clock's start. The launch uses some
    // of that time, so the delay is worked out from the current time and has to be above 500.
    options.store.emplace_back("life_timer", std::to_string(nextLife));
    options.store.emplace_back("starter_pack_timer", std::to_string(kStart + 200000));
    launch(true);

    const std::vector<Reminder> scheduled = leave();
    // Level 4 is a blocker, whose wait starts when it is first asked for.
    EXPECT_THAT(ids(scheduled), testing::ElementsAre(2, 3, 4, 15, 5, 6, 11, 12, 13, 14, 1, 0, 7, 8, 9, 10, 16));
    const int64_t t = nextLife - now();
    EXPECT_GT(t, 500);
    // These delays are whole days plus a few seconds: 86401 is one day and 1, 432004 is five days
    // and 4, and 86408 is one day and 8. Ids 2 and 16 are both due after a day, yet seven seconds
    // apart.
    EXPECT_EQ(scheduled.at(0), (Reminder{2, 86401, text("retention_return")}));
    EXPECT_EQ(scheduled.at(3), (Reminder{15, 432004, text("notification_retention_return_5")}));
    // Two lives are missing. The first returns after t seconds and the second 1800 seconds later,
    // which is when all are back.
    EXPECT_EQ(scheduled.at(10), (Reminder{1, t + 1800, text("life_restore_notify")}));
    EXPECT_EQ(scheduled.at(11), (Reminder{0, t, text("notification_add_life")}));
    EXPECT_EQ(scheduled.at(12), (Reminder{7, 7200, text("notification_content_lock")}));
    EXPECT_EQ(scheduled.at(16), (Reminder{16, 86408, text("notification_content_starter_pack")}));
    EXPECT_EQ(game().getJava().callsOf("addNotification").at(3).at(1), java::Value(std::string("true")));
}

TEST_F(NotificationsTest, AWaitingBlockerIsRemindedOfOnFourDaysAndNotOnceItHasOpened) {
    launch(true);
    run("wait 1; tap Button_play; until scene GlobalMapScene; wait 2; dismiss");
    // Noted before leave(), which lets a little time pass. The first delay is therefore compared
    // with what is left of the wait, within 3 seconds.
    const int64_t opens = now() + 7200;  // the blocker's wait has just begun

    std::vector<Reminder> scheduled = leave();
    // The map offers the starter pack, which waits for days.
    EXPECT_THAT(ids(scheduled), testing::ElementsAre(2, 3, 4, 15, 5, 6, 11, 12, 13, 14, 7, 8, 9, 10, 16));
    const int64_t d = scheduled.at(10).delay;
    EXPECT_NEAR(static_cast<double>(d), static_cast<double>(opens - now()), 3);
    for (int day = 0; day < 4; ++day) {
        // The first reminder comes when the blocker opens and the other three at the same time on
        // the following days: d, d + 86400, d + 172800 and d + 259200.
        EXPECT_EQ(scheduled.at(10 + day), (Reminder{7 + day, d + day * 86400, text("notification_content_lock")}));
    }

    // 7300 seconds are more than the wait of 7200, so the blocker is open and its four reminders
    // must be gone, while the others stay.
    run("away 7300");
    EXPECT_THAT(ids(leave()), testing::ElementsAre(2, 3, 4, 15, 5, 6, 11, 12, 13, 14, 16));
}

TEST_F(NotificationsTest, ClosingTheLevelEndOfLevel15SwitchesThemOnAndLevel16DoesNot) {
    launch(false);
    PushNotificationsController* reminders = PushNotificationsController::getInstance();
    // Level 16 goes first, because level 15 switches the reminders on and would hide a mistaken
    // switch by 16. Both calls return false, so the change has to be read from the flags.
    EXPECT_FALSE(reminders->showWindow(16));
    EXPECT_FALSE(reminders->enabled);
    EXPECT_FALSE(reminders->showWindow(15));
    EXPECT_TRUE(reminders->enabled);
    EXPECT_TRUE(UserProfileSave::getInstance()->push_notifications);
    EXPECT_TRUE(PlayerData::getInstance()->getLevel(15)->push_notification);
    EXPECT_FALSE(PlayerData::getInstance()->getLevel(16)->push_notification);
    // The switch takes effect in the same session: leaving now schedules reminders without another
    // launch.
    EXPECT_FALSE(leave().empty());
}

// Needs no running game, as the function works from the seconds left and the event's name alone.
TEST(EventEndWarnings, ComeTwelveAndFourHoursAndASecondBeforeTheEndAndNeverInThePast) {
    using Warnings = std::vector<std::pair<std::string, int64_t>>;
    const std::string twelve = "notification_content_combo_left_12h";
    const std::string four = "notification_content_combo_left_4h";
    const struct {
        int64_t secondsLeft;
        Warnings warnings;
    } cases[] = {
        {50000, {{twelve, 6799}, {four, 35599}}},
        {43201, {{twelve, 0}, {four, 28800}}},
        {43200, {{four, 28799}}},
        {43199, {{four, 28798}}},
        {20000, {{four, 5599}}},
        {14401, {{four, 0}}},
        {14400, {}},
        {10000, {}},
        {0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PushNotificationsController::eventEndWarnings(c.secondsLeft, "combo"), c.warnings) << c.secondsLeft;
    }
}

}  // namespace
