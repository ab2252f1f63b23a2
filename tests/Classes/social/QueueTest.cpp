/*
 * Puts backend commands through the queue of a launched game and judges the outcome by the calls
 * the go-between recorded, the responses that handlers heard and the save flags still pending.
 * Where a test compares exact call names, it first lets the start's own traffic drain and empties
 * the record. `untilSent` stops while a command is in flight, which is when order, resets and late
 * answers matter. The dispatcher is also tested on its own, without a game.
 */
#include "data/PlayerData.h"
#include "data/SaveFlags.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/cCmdSaveRawPlayerProgress.h"
#include "social/playfab/cGlobalServerInformation.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "tests/Classes/social/OnlineTest.h"

using namespace engine;
using testing::ElementsAre;
using Manager = cPlayfabTasksManager;

namespace {

// Keeps the `ok` of each response in the order heard, then runs `then` if one is set, since
// calling an empty `std::function` throws.
struct Handler final : cIPlayfabResponseHandler {
    void HandlePlayfabResponse(cPlayfabResponse* response) override {
        heard.push_back(response->ok);
        if (then) then();
    }

    void listen(ePlayfabRequestType type, ePriotityDispatchingEvents priority = PRIORITY_LOW) {
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, priority);
    }

    std::vector<bool> heard;
    std::function<void()> then;
};

class QueueTest : public OnlineTest {
protected:
    std::vector<std::string> takeNames() {
        std::vector<std::string> names;
        // Swaps the record for an empty one, so the next call lists only what came after this one.
        // The range keeps the swapped-out vector alive until the loop ends.
        for (const Call& call : std::exchange(calls, {})) names.push_back(call.name);
        return names;
    }

    static uint16_t pending() { return PlayerData::getInstance()->getPendingSaveFlags(); }

    // Connects and forces a save through, so that flags seen later stem from the test's own
    // changes.
    void startWithNothingPending() {
        start();
        connect();
        PlayerData::getInstance()->store(true);
        drainQueue();
        ASSERT_EQ(pending(), 0);
    }
};

// `b` registers at low and then at high priority, yet stays a single entry in its low place behind
// `a`, so the first round gives "cab". `a` leaves during that round without `b` being skipped, and
// the second round gives "cb".
TEST(Dispatcher, CallsEachHandlerOnceByPriorityAlsoWhenOneRemovesItself) {
    auto* dispatcher = cPlayfabResponseDispatcher::GetInstance();
    std::string order;
    Handler a, b, c;
    a.then = [&] {
        order += 'a';
        dispatcher->RemoveListener(REQ_SEND_GIFT, &a);
    };
    b.then = [&] { order += 'b'; };
    c.then = [&] { order += 'c'; };
    a.listen(REQ_SEND_GIFT);
    b.listen(REQ_SEND_GIFT);
    b.listen(REQ_SEND_GIFT, PRIORITY_HIGH);
    c.listen(REQ_SEND_GIFT, PRIORITY_MEDIUM);

    cPlayfabResponse response(true, REQ_SEND_GIFT);
    dispatcher->DispatchResponse(REQ_SEND_GIFT, &response);
    dispatcher->DispatchResponse(REQ_SEND_GIFT, &response);
    EXPECT_EQ(order, "cabcb");
}

TEST_F(QueueTest, AResetBeforeTheStartLeavesTheQueueStartable) {
    Manager::GetInstance()->Reset();
    EXPECT_EQ(Manager::GetInstance()->GetState(), MANAGER_STOPPED);
    start();
    EXPECT_EQ(callsOf("LoginWithCustomID").size(), 1u);
}

TEST_F(QueueTest, TheTestAndTheEventsAreRefreshedWhenDue) {
    start();
    EXPECT_THAT(takeNames(), testing::IsSupersetOf({"checkABTest", "getEvents"}));

    // The absences add up over the calls to 1700, 1800 and 3600 seconds: the events are due by the
    // second check, the test not before the third.
    const auto callsAfter = [&](int seconds) {
        game().away(seconds);
        cGlobalServerInformation::GetInstance()->CheckLoginNeed();
        drainQueue();
        return takeNames();
    };
    EXPECT_THAT(callsAfter(1700), ElementsAre());
    EXPECT_THAT(callsAfter(100), ElementsAre("getEvents"));
    EXPECT_THAT(callsAfter(1800), ElementsAre("checkABTest", "getEvents"));
}

TEST_F(QueueTest, CommandsRunByPriorityThenArrivalAndNeverInterrupt) {
    start();
    calls.clear();
    Manager::Queue<cCmdReadInbox>();
    // With the first read still in flight, the three commands below have to wait. The server
    // parameters are queued last but go first, while the events and the second read keep their
    // order of arrival.
    untilSent("readInbox");
    Manager::Queue<cCmdGetEvents>(kNoCohort);
    Manager::Queue<cCmdReadInbox>();
    Manager::Queue<cCmdGetServerParams>();
    drainQueue();
    EXPECT_THAT(takeNames(),
                ElementsAre("readInbox", "getServerTime", "getEvents", "readInbox", "GetPlayFabIDsFromFacebookIDs"));
}

TEST_F(QueueTest, AFailureIsRetriedInSilenceOrElseDispatched) {
    start();
    calls.clear();
    Handler retried, single;
    retried.listen(REQ_GET_SERVER_PARAMS);
    single.listen(REQ_GET_EVENTS);
    spoiled = {{"getServerTime", "rubbish"}, {"getEvents", "rubbish"}};
    Manager::Queue<cCmdGetServerParams>();
    Manager::Queue<cCmdGetEvents>(kNoCohort);
    drainQueue();
    // The failed `getServerTime` is sent again before the events get their turn, and its handler
    // hears nothing. The events are tried once and their failure is dispatched.
    EXPECT_THAT(takeNames(), ElementsAre("getServerTime", "getServerTime", "getEvents"));
    EXPECT_THAT(retried.heard, ElementsAre());
    EXPECT_THAT(single.heard, ElementsAre(false));

    spoiled.clear();
    Manager::Queue<cCmdGetEvents>(kNoCohort);
    untilSent("getEvents");
    // The command is already sent, so its answer still arrives after the reset; `heard` must keep
    // its single entry.
    Manager::GetInstance()->Reset();
    drainQueue();
    EXPECT_THAT(single.heard, ElementsAre(false)) << "the answer to a dropped command is ignored";
}

TEST_F(QueueTest, WaitingSavesBecomeOneUploadInPrivateChunks) {
    start();
    connect();
    calls.clear();
    const std::string big(120000, 'x');
    Manager::Queue<cCmdSaveRawPlayerProgress>(9, R"({"GlobalProgress":{"inventory":[1],"odd":{},"profile":{"big":")" +
                                                     big + R"("}},"SaveOverview":{"time":1}})");
    // Merged with the save before it, this one supplies the inventory and the time, but its
    // `profile` of 7 does not replace the earlier object. The unknown `odd` disappears.
    Manager::Queue<cCmdSaveRawPlayerProgress>(
        72, R"({"GlobalProgress":{"bonus_lvls":{},"inventory":[2],"profile":7},"SaveOverview":{"time":2}})");
    Manager::Queue<cCmdSaveRawPlayerProgress>(2, "unreadable");
    drainQueue();

    ASSERT_EQ(calls.size(), 2u);
    std::string joined;
    std::vector<size_t> sizes;
    for (const auto& [key, chunk] : calls[0].request["Data"].members()) {
        joined += chunk.asString();
        sizes.push_back(chunk.asString().size());
    }
    // Comparing inside `EXPECT_TRUE` keeps 120,000 characters out of a failure message.
    EXPECT_TRUE(joined == R"({"GlobalProgress":{"profile":{"big":")" + big +
                              R"("},"inventory":[2],"bonus_lvls":{}},"SaveOverview":{"time":2}})");
    // The joined text has 120,099 characters, which leaves 20,299 for the third chunk. The joining
    // call has to name the same count, 3.
    EXPECT_THAT(sizes, ElementsAre(49900, 49900, joined.size() - 99800));
    EXPECT_EQ(calls[0].request["Permission"].asString(), "Private");
    EXPECT_EQ(calls[1].request["FunctionParameter"].asString(), R"({"countRawFields":3})");
    EXPECT_TRUE(pending() & SAVE_QUESTS);
}

TEST_F(QueueTest, ASaveThatDoesNotArriveIsPendingAgain) {
    startWithNothingPending();
    const auto reset = [] { Manager::GetInstance()->Reset(); };
    // These cover the stages a save passes: waiting, uploading its chunks, and having them joined
    // on the server. An empty answer to `saveRawProgress` means that the joining was not carried
    // out, although the chunks had arrived.
    const std::map<std::string, std::function<void()>> mishaps = {
        {"reset while waiting", reset},
        {"reset while uploading", [&] { untilSent("UpdateUserData"), reset(); }},
        {"reset while joining", [&] { untilSent("saveRawProgress"), reset(); }},
        {"upload refused", [&] { spoiled["UpdateUserData"] = R"({"code":500})"; }},
        {"killed between upload and joining", [&] { spoiled["saveRawProgress"] = ""; }},
    };
    for (const auto& [name, mishap] : mishaps) {
        SCOPED_TRACE(name);
        addCoins(1);
        PlayerData::getInstance()->SaveProgress(SAVE_TUTORIAL, true, false);
        mishap();
        drainQueue();
        EXPECT_EQ(pending(), SAVE_INVENTORY | SAVE_TUTORIAL);

        spoiled.clear();
        // With the backend answering properly again, one more store must deliver what the mishap
        // held back and leave no flag for the next round.
        PlayerData::getInstance()->store(true);
        drainQueue();
        EXPECT_EQ(pending(), 0);
        EXPECT_EQ(storedSave("Ann")["progress"]["inventory"],
                  Json::parse(settings().getString(PlayerData::KEY_PLAYER_INVENTORY)));
    }
}

}  // namespace
