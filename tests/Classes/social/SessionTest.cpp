/*
 * Takes the social session through login, logout, absence and failure by tapping the real menu,
 * and compares the connection state, the popups, the coins and what the backend then holds. A
 * login passes through several calls, so a test can spoil the answer to one of them in `spoiled`,
 * or stop at one with `untilSent` and disturb the game there. The recurring rule is that a save is
 * uploaded only once it is clear whose it is and, where it matters, the player has chosen. The
 * last test needs no game, just a pinned clock.
 */
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "playfab/Settings.h"
#include "social/JavaCallbacks.h"
#include "social/cABTest.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/ServerInteractionUtils.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cPlayfabUser.h"
#include "social/playfab/cServerSettings.h"
#include "tests/Classes/social/OnlineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Wraps a result in the envelope of a successful call, so that a test can spoil the function's own
// answer while the transport looks fine. The text goes in as it is and has to be JSON already.
std::string functionResult(const std::string& json) { return R"({"code":200,"data":{"FunctionResult":)" + json + "}}"; }

class SessionTest : public OnlineTest {
protected:
    // Checks the popups as an exact list, so a second window on top of the failure message also
    // fails the test.
    void expectFailure() {
        EXPECT_EQ(SocialManager::connection, SESSION_FAILED);
        EXPECT_THAT(Driver::popupIds(), ElementsAre("fb_connect_failed"));
    }

    static cPlayfabUser& user() { return *cPlayfabUser::CurrentUser(); }
};

TEST_F(SessionTest, TheFirstLoginUploadsTheDevicesSaveAndPaysItsRewardOnce) {
    start();
    winLevels(2);
    const int before = amount();
    // Read before connecting, because the login replaces the device's id with the account's;
    // logging out has to bring this one back.
    const std::string deviceId = user().GetPlayfabId();
    connect();
    EXPECT_THAT(Driver::popupIds(), ElementsAre("fb_connect_ok"));
    EXPECT_EQ(amount(), before + 50);
    EXPECT_EQ(storedSave("Ann")["overview"]["levels"].asInt(), 2);

    run("tap Button_closePopUp; until clear; popup options; until popup options; tap Button_disconnect");
    run("until popup fb_disconnected");
    EXPECT_EQ(user().GetPlayfabId(), deviceId);
    EXPECT_FALSE(user().IsSaveProgressAllowed());

    // Connecting the same account again shows the success popup but adds nothing to the 50 coins
    // already paid.
    run("tap fb_disconnected/Button_closePopUp; wait 1; tap Button_connect; until popup fb_connect_ok");
    EXPECT_EQ(amount(), before + 50);
}

TEST_F(SessionTest, ASecondDeviceIsOfferedTheFirstOnesProgressAndKeepsIt) {
    start();
    winLevels(3);
    // Leaves 39,950 coins, so that the reward of 50 for connecting makes exactly the 40,000 which
    // the other device expects.
    addCoins(40000 - 50 - amount());
    connect();

    // The other device starts with no levels and takes the server's save. The restart without a
    // network shows that the save was kept locally, and the last restart has to connect without
    // asking again.
    playOnOtherDevice(R"(profile Ann; tap Button_FBconnect; until popup save_pop
        node server_resources/lbl_completed_level; expect text Levels won: 3
        node local_resources/lbl_completed_level; expect text Levels won: 0
        node server_resources/coins/count; expect text 40000
        tap Button_useServerSave; until popup fb_connect_ok; wait 20
        network off; restart; until scene MainMenuScene
        state; expect inventory.coins 40000
        popup save_pop; until popup save_pop; node local_resources/lbl_completed_level; expect text Levels won: 3
        network on; restart; until popup fb_connect_ok)");
    EXPECT_EQ(storedSave("Ann")["overview"]["levels"].asInt(), 3);
}

TEST_F(SessionTest, OnlyAForeignOrNewerSaveAsksThePlayer) {
    start();
    connect();
    const std::string here = ServerInteractionUtils::GetInstallationID();
    const std::string ann = user().facebookId;
    // The window appears if the server's save comes from another installation, is newer than the
    // local one, or the device is not linked to this account. An empty `uuid` alone does not ask.
    // A save from elsewhere asks even when it is a second older.
    const struct {
        std::string uuid;
        int newerBy;
        std::string linked;
        bool asks, uploads;
    } cases[] = {
        {here, 0, ann, false, false},         {here, -1, ann, false, true}, {"", 0, ann, false, true},
        {here, 1, ann, true, true},           {here, 0, "", true, true},    {"elsewhere", -1, ann, true, true},
        {"", 0, "somebody else", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uuid << ' ' << c.newerBy << ' ' << c.linked);
        // Removes the popup left by the connection or the round before, which could otherwise pass
        // for this round's or cover it.
        WindowController::closeAll();
        calls.clear();
        PlayerData::SaveFbIdLinkedToThisDevice(c.linked);
        user().serverOverview = {PlayerData::getInstance()->GetLastSaveTime() + c.newerBy, 0, c.uuid, ann, {}, true};
        social().OnServerOverviewIsReady();
        EXPECT_EQ(WindowController::getWindow("save_pop") != nullptr, c.asks);
        // Going back counts as keeping the device's save: each row that asks also expects an
        // upload.
        if (c.asks) run("until popup save_pop; back");
        drainQueue();
        EXPECT_EQ(!callsOf("saveRawProgress").empty(), c.uploads);
    }
}

TEST_F(SessionTest, AnotherAccountsSaveIsLeftAloneUntilThePlayerHasChosen) {
    start();
    connect("Ann");
    social().logout();
    startConnecting("Bob");
    run("until popup save_pop");
    // A new save, a gift refresh and an inbox read all come up while the choice is open. None of
    // them may upload to Bob's account or complete the login.
    addCoins(1);
    user().CheckFriendGiftsRefresh();
    cPlayfabTasksManager::Queue<cCmdReadInbox>();
    drainQueue();
    EXPECT_EQ(storedSave("Bob")["overview"].size(), 0u);
    EXPECT_EQ(SocialManager::connection, SESSION_CONNECTING);
    run("tap Button_useLocalSave; until popup fb_connect_ok; wait 30");
    EXPECT_NE(storedSave("Bob")["overview"].size(), 0u);

    // The Java side changes the account without a logout, while a save is waiting.
    java().profileName = "Cleo";
    // This save is made under Bob's session and still waiting when the login turns to Cleo, so it
    // must not end up in her account.
    addCoins(1);
    social().login();
    run("until popup save_pop; wait 30");
    EXPECT_EQ(storedSave("Cleo")["overview"].size(), 0u);
}

TEST_F(SessionTest, EachCallCarriesTheTicketOfItsLoginAlsoAfterALaterDeviceLogin) {
    start();
    connect();
    const std::string socialTicket = callsOf("loadMyProgress").back().ticket;
    // A device login while the social session is on gets a ticket of its own. The inbox keeps
    // using the social one, whereas the events go out with another.
    cPlayfabTasksManager::Queue<cCmdLoginWithCustomId>(ServerInteractionUtils::GetInstallationID());
    cPlayfabTasksManager::Queue<cCmdReadInbox>();
    drainQueue();
    EXPECT_EQ(callsOf("readInbox").back().ticket, socialTicket);
    EXPECT_NE(callsOf("getEvents").back().ticket, socialTicket);

    social().logout();
    cPlayfabTasksManager::Queue<cCmdGetServerParams>();
    drainQueue();
    // After the logout the social ticket is gone, and the server parameters travel with the same
    // ticket as the events.
    EXPECT_EQ(callsOf("getServerTime").back().ticket, callsOf("getEvents").back().ticket);
}

TEST_F(SessionTest, AGuestReadsNoInboxAndIsNeverMarkedConnected) {
    start();
    run("tap Button_play; until scene GlobalMapScene; wait 30");
    EXPECT_EQ(callsOf("readInbox").size(), 0u);

    // Even an inbox read that is queued by hand and answered must not turn a guest into a
    // connected player.
    cPlayfabTasksManager::Queue<cCmdReadInbox>();
    drainQueue();
    EXPECT_EQ(SocialManager::connection, SESSION_DISCONNECTED);
}

TEST_F(SessionTest, TheInboxIsReadAgainAfterTwoMinutes) {
    start();
    startConnecting();
    untilSettled();
    // The login accounts for the first read. The check after 100 seconds adds none; the next comes
    // after 100 + 10 + 20 = 130 seconds, past the two minutes, and reads again.
    for (const auto& [seconds, reads] : {std::pair{100.0f, 1u}, {20.0f, 2u}}) {
        game().wait(seconds);
        user().CheckFriendGiftsRefresh();
        game().wait(10);
        EXPECT_EQ(callsOf("readInbox").size(), reads);
    }
}

TEST_F(SessionTest, ASpoiledLoginStepEndsInAFailureThatCanBeRetried) {
    start();
    const int coins = amount();
    // The answers range from unreadable text and a reply without its data to a late one, an error
    // code inside a successful envelope, an overview without the progress it belongs to, and an
    // array in place of an object.
    const std::pair<std::string, std::string> cases[] = {
        {"LoginWithFacebook", "<html>"},
        {"LoginWithFacebook", R"({"code":200,"data":{}})"},
        {"LoginWithFacebook", kStall},
        {"loadMyProgress", ""},
        {"loadMyProgress", functionResult(R"({"code":3})")},
        {"loadMyProgress", functionResult(R"({"result":{"overview":{"uuid":"elsewhere"}}})")},
        {"readInbox", "[]"},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name + " answered " + answer);
        // Standing at the top of the round, this check speaks for the rounds before it: a failed
        // load must not be taken for an account without a save, which would be overwritten.
        EXPECT_THAT(callsOf("saveRawProgress"), testing::IsEmpty()) << "an error is never an empty save";
        // The stalled answer needs a short time-out to be late; the other rounds get ten seconds,
        // so that slowness alone cannot cause their failure.
        playfab::Settings::current().timeout = std::chrono::milliseconds(answer == kStall ? 200 : 10000);
        spoiled = {{name, answer}};
        connect();
        expectFailure();
        EXPECT_EQ(amount(), coins);
    }
    spoiled.clear();
    run("tap fb_connect_failed/Button_FBconnect; until popup fb_connect_ok");
}

TEST_F(SessionTest, GoingToTheBackgroundAtAnyLoginStepEndsInAFailure) {
    start();
    for (const char* step : {"LoginWithFacebook", "loadMyProgress", "getServerTime", "readInbox"}) {
        SCOPED_TRACE(step);
        startConnecting();
        untilSent(step);
        // Two seconds are too short for a new login by absence alone, so the failure comes from
        // the interrupted step.
        run("away 2; wait 30");
        expectFailure();
    }
}

TEST_F(SessionTest, WithoutItsBackendTheGamePlaysOnAndCatchesUpLater) {
    start();
    connect();
    // Closes the success popup first, so that an empty popup list further down proves that the
    // failed login stayed silent.
    run("tap Button_closePopUp; until clear; backend off");
    addCoins(7);
    winLevels(1);
    const int coins = amount();
    run("wait 30; away 60; wait 30");
    EXPECT_THAT(Driver::popupIds(), ElementsAre()) << "nobody asked for that login";
    EXPECT_EQ(SocialManager::connection, SESSION_FAILED);
    EXPECT_EQ(amount(), coins);

    // An absence this long starts a login by itself, and with it the level won offline reaches the
    // server.
    run("backend on; away 60; wait 30");
    EXPECT_EQ(SocialManager::connection, SESSION_CONNECTED);
    EXPECT_EQ(storedSave("Ann")["overview"]["levels"].asInt(), 1);
}

TEST_F(SessionTest, AnAbsenceOfMoreThanTenSecondsLogsInAgain) {
    start();
    connect();
    // Exactly ten seconds do not count as a long absence; eleven do. Without a network the session
    // ends as disconnected rather than failed.
    run("away 10; wait 30");
    EXPECT_EQ(callsOf("LoginWithFacebook").size(), 1u);
    run("away 11; wait 30");
    EXPECT_EQ(callsOf("LoginWithFacebook").size(), 2u);
    run("network off; away 11");
    EXPECT_EQ(SocialManager::connection, SESSION_DISCONNECTED);
}

TEST_F(SessionTest, NoNetworkOrNoJavaMethodIsToldAtOnce) {
    start();
    run("network off; tap Button_FBconnect; until popup networkError; back; until clear; network on");
    // With the Java method missing, no callback could ever arrive, so the failure has to be
    // reported by the call itself.
    java().missingMethods = {"login"};
    run("tap Button_FBconnect; until popup fb_connect_failed");
    expectFailure();
}

TEST_F(SessionTest, TheSaveChoiceCountsTheMainMapOnAnEventMapToo) {
    start();
    winLevels(4);
    // On an event map the window must still count the four levels won on the main map. Nobody has
    // connected, so the server's side shows time zero as its date.
    GameController::getInstance()->mapPrefix = "fair1";
    run("popup save_pop; until popup save_pop");
    EXPECT_EQ(textOf("local_resources/lbl_completed_level"), "Levels won: 4");
    EXPECT_EQ(textOf("server_resources/lbl_save_data"), "01.01.1970");
    EXPECT_EQ(textOf("server_resources/lbl_save_time"), " 0:00:00");
}

TEST_F(SessionTest, TheOptionsSwitchSoundOpenSupportAndLeadOut) {
    start();
    run("popup options; until popup options; tap options/Button_switch_snd");
    EXPECT_FALSE(UserProfileSave::getInstance()->has_sound);
    EXPECT_EQ(textOf("lbl_user_id"), "Player ID: " + user().GetPlayfabId());
    EXPECT_EQ(textOf("options/text_coins"), "+50");

    WindowController::getWindow("options")->callFunction("support");
    EXPECT_THAT(
        java().openedUrls,
        ElementsAre(testing::EndsWith("?gameVersion=2.5.14&consultUserPinId=" + user().GetPlayfabId() + "&locale=en")));

    // The same question opens from the button and from the Java callback. Going back leaves the
    // game running, and only the confirming button ends it.
    run("tap Button_exitGame; until popup game_quite_pop; back; until clear");
    EXPECT_FALSE(director().hasEnded());
    JavaCallbacks::callExitScene();
    run("until popup game_quite_pop; tap Button_exitGame; until clear");
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(java().callsOf("endAnalyticsSession").size(), 1u);
}

TEST_F(SessionTest, TheOptionsShowTheConnectRewardAlsoDuringALogin) {
    start();
    // Sets the state directly, without a login behind it, so that it cannot move on while the
    // window opens.
    social().setConnectionState(SESSION_CONNECTING, false);
    run("popup options; until popup options");
    EXPECT_EQ(textOf("options/text_coins"), "+50");
}

TEST_F(SessionTest, TheBackendsCohortChoosesTheEventsUnlessThePlayerIsKeptOut) {
    start();
    cABTest* test = cABTest::GetInstance();
    // Returns the parameter of the first `getEvents` after the given answer. The record is cleared
    // beforehand, and `at` throws if the answer led to no such call.
    const auto cohortSentAfter = [&](const std::string& answer) {
        spoiled["checkABTest"] = functionResult(answer);
        calls.clear();
        test->CallCheckAbTest();
        drainQueue();
        return callsOf("getEvents").at(0).request["FunctionParameter"].asString();
    };
    const std::string active = R"({"is_active":true,"cohort":"cc","name":"t1"})";
    // The answer's cohort "cc" is sent and stored as "c". An inactive test or an empty answer
    // sends no cohort, and the empty one also leaves nothing stored.
    EXPECT_EQ(cohortSentAfter(active), R"({"userCohort":"c"})");
    EXPECT_EQ(settings().getString("ab_test"), R"({"ab_name":"t1","cohort":"c","is_active":true})");
    EXPECT_EQ(cohortSentAfter(R"({"is_active":false,"cohort":"b","name":"t1"})"), "");
    EXPECT_EQ(cohortSentAfter("{}"), "");
    EXPECT_EQ(test->serialize(), "{}");

    UserProfileSave::getInstance()->setCanTakePartAbTest(false);
    // Even with a cohort stored from before and an active answer, a player who is kept out sends
    // none.
    test->deserialize(R"({"ab_name":"t1","cohort":"f","is_active":true})");
    EXPECT_EQ(cohortSentAfter(active), "");
    EXPECT_THAT(test->serialize(), testing::HasSubstr("CantTakePart"));
}

TEST(ServerSettings, TheClockRunsOnFromTheLastAnswerAndCooldownsEndAfterTheirInterval) {
    Environment::get().pinClock(100);
    cServerSettings* server = cServerSettings::GetInstance();
    // Zero stands for a server time not known yet; the first answer sets it, and from then on it
    // follows the local clock.
    EXPECT_EQ(server->GetServerTime(), 0);
    server->RecalcServerTime(5000);
    server->ReadAdditionalConsts(*Json::parse(R"({"consts":{"askInterval":300,"giftInterval":-1}})"));
    Environment::get().advanceClock(300);
    // The server's time is now 5300. An interval of 300 has to be exceeded: 300 seconds since 5000
    // are not enough, 301 since 4999 are.
    EXPECT_FALSE(server->IsAbleToAskSinceThisTime(5000));
    EXPECT_TRUE(server->IsAbleToAskSinceThisTime(4999));
    EXPECT_TRUE(server->IsAbleToSendSinceThisTime(5199));

    std::string text;
    // 90,061 seconds are 25 hours, one minute and one second: the hours run past 24 instead of
    // turning into days. For zero the function returns false and clears the text left from before.
    EXPECT_TRUE(cServerSettings::CalcHMSFromTimestamp(90061, text));
    EXPECT_EQ(text, "25:01:01");
    EXPECT_FALSE(cServerSettings::CalcHMSFromTimestamp(0, text));
    EXPECT_EQ(text, "");
}

}  // namespace
