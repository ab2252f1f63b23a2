/*
 * Talks to a real backend over HTTP, as the game does, and checks logins, saves, mail, content,
 * events, time limits and the public pages. A test signs accounts in with logIn() and sends
 * requests through call(), on which function(), result(), upload() and post() build. Time is the
 * fixture's own number, so cooldowns pass by adding to it. Options and data folder outlive the
 * server, so a test can change a setting and start another server on the same data.
 */
#include "backend/Server.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>

#include "tests/support/TemporaryFolder.h"

using engine::Json;

namespace {

// Expects valid text: anything else throws here and fails the test, so the callers need no check
// of their own.
Json json(std::string_view text) { return Json::parse(text).value(); }

// Each test gets a fresh folder and server; accounts are made by the tests that need them.
class BackendTest : public testing::Test {
protected:
    // The four are not interchangeable. The social id names a player in mail, the token proves the
    // sign-in and is traded for a ticket at login, the id names the player in data requests, and
    // the ticket authorises every later call.
    struct Account {
        std::string socialId;
        std::string token;
        std::string id;
        std::string ticket;
    };

    BackendTest() {
        // The space in the name makes the download address need encoding.
        folder.write("packs/maps/sea chart.zip", "chart");
        // Lies beside "packs", and its path begins with the same letters, so a plain comparison of
        // path beginnings would take it for content.
        folder.write("packs-private/secret", "secret");
        folder.write("service.json",
                     R"({"consts": {"askInterval": 300}, "ab_test": {"name": "t1", "cohorts": ["a", "b"]}})");
        folder.write("events.json",
                     R"({"events": [{"name": "fair"}], "by_cohort": {"b": {"events": [{"name": "regatta"}]}}})");
        options = {folder.path() / "data", folder.path() / "packs", folder.path() / "service.json",
                   folder.path() / "events.json"};
        // Read anew at each request, so a test moves the server's time by changing "now".
        options.clock = [this] { return now.load(); };
        server.emplace(options);
    }

    // Every answer must carry its HTTP status in its own "code" too. As this is checked here, the
    // tests look only at the code.
    Json call(const std::string& name, const std::string& ticket, const std::string& body) {
        const auto response =
            httplib::Client(server->getUrl())
                .Post(("/Client/" + name).c_str(), {{"X-Authorization", ticket}}, body, "application/json");
        Json answer = json(response->body);
        EXPECT_EQ(answer["code"].asInt(), response->status);
        return answer;
    }

    // The parameter is JSON written as text inside the JSON request, so it is encoded twice; hence
    // callers pass a string and not a Json.
    Json function(const Account& caller, const std::string& name, const std::string& parameter = "{}") {
        return call("ExecuteCloudScript", caller.ticket,
                    Json::object({{"FunctionName", name}, {"FunctionParameter", parameter}}).dump());
    }

    // Gives only what the function returned and drops the code around it, so refusals are tested
    // through function() or post().
    Json result(const Account& caller, const std::string& name, const std::string& parameter = "{}") {
        return function(caller, name, parameter)["data"]["FunctionResult"];
    }

    // Two steps, as for a player: signing in gives a token, and logging in with it creates the
    // account and gives the ticket.
    Account logIn(const std::string& name) {
        const auto session = server->getService().signIn(name);
        const Json data =
            call("LoginWithFacebook", "",
                 R"({"TitleId":"T","CreateAccount":true,"AccessToken":")" + session.token + "\"}")["data"];
        return {session.id, session.token, data["PlayFabId"].asString(), data["SessionTicket"].asString()};
    }

    /// Returns the code of the answer to the joining.
    int upload(const Account& account, const std::vector<std::string>& chunks) {
        Json data = Json::object();
        // Fields are numbered from 1: with no fields yet the size is 0 and the name
        // RAW_SAVE_FIELD_1, then RAW_SAVE_FIELD_2.
        for (const std::string& chunk : chunks) data.set("RAW_SAVE_FIELD_" + std::to_string(data.size() + 1), chunk);
        call("UpdateUserData", account.ticket, Json::object({{"Data", data}}).dump());
        // Joining is a second request that says how many fields to read. Fields of a longer,
        // earlier upload stay stored, so the count decides where the save ends.
        return function(account, "saveRawProgress", Json::object({{"countRawFields", chunks.size()}}).dump())["code"]
            .asInt();
    }

    int post(const Account& caller, const std::string& name, const std::string& sender,
             const std::vector<std::string>& to, int type) {
        // Asking for help lists its friends under another name than the other kinds of mail,
        // though both take a list. The sender is given apart from the caller, so that a test can
        // send in someone else's name.
        const Json parameter =
            Json::object({{name == "askHelpFriend" ? "friendFbIds" : "friendFbId", Json::array({to.begin(), to.end()})},
                          {"senderFbId", sender},
                          {"itemType", type}});
        return function(caller, name, parameter.dump())["code"].asInt();
    }

    TemporaryFolder folder;
    // Atomic, because the server's threads read it through the clock while the test changes it.
    std::atomic<int64_t> now = 5000;
    backend::Options options;
    // Last, so it is destroyed first, while the clock's number and the folder still exist. Calling
    // emplace() again ends the old server before the new one starts.
    std::optional<backend::Server> server;
};

TEST_F(BackendTest, SavesAreJoinedAsBytesMergedByPartAndOutliveARestart) {
    const Account ann = logIn("Ann");
    EXPECT_EQ(result(ann, "loadMyProgress"), json(R"({"result":{"overview":{},"progress":{}}})"));

    // The cut falls inside "ë", whose two bytes are C3 and AB: the first chunk ends with one and
    // the second begins with the other. Neither chunk is valid UTF-8 alone, so they must be joined
    // before they are read as text.
    EXPECT_EQ(upload(ann, {R"({"GlobalProgress":{"inventory":[1],"profile":{"name":"Zo)"
                           "\xC3",
                           "\xAB"
                           R"("}},"SaveOverview":{"time":1}})"}),
              200);
    // One chunk only: the second of the earlier save is still there, and must not be joined.
    EXPECT_EQ(upload(ann, {R"({"GlobalProgress":{"inventory":[2]},"SaveOverview":{"time":2}})"}), 200);
    // Cut off in the middle, so it cannot be read; the inventory of 3 must not show up after the
    // restart.
    EXPECT_EQ(upload(ann, {R"({"GlobalProgress":{"inventory":[3]},"SaveOv)"}), 400);

    server.emplace(options);
    // The inventory comes from the second save and the profile from the first: a part that a save
    // leaves out keeps its earlier value.
    EXPECT_EQ(result(ann, "loadMyProgress")["result"],
              json(R"({"overview":{"time":2},"progress":{"inventory":[2],"profile":{"name":"Zoë"}}})"));
    EXPECT_EQ(result(logIn("Bob"), "loadMyProgress")["result"]["progress"].size(), 0u);
}

TEST_F(BackendTest, OtherPlayersSeeOnlyPublicData) {
    const Account ann = logIn("Ann");
    call("UpdateUserData", ann.ticket, R"({"Data":{"Levels":"[1]"},"Permission":"Public"})");
    call("UpdateUserData", ann.ticket, R"({"Data":{"Diary":"dear"},"Permission":"Private"})");

    // The same request is sent by both players. Bob gets the public key and no sign of the other,
    // while the owner gets both.
    const std::string request = R"({"Keys":["Levels","Diary"],"PlayFabId":")" + ann.id + "\"}";
    EXPECT_EQ(call("GetUserData", logIn("Bob").ticket, request)["data"]["Data"], json(R"({"Levels":{"Value":"[1]"}})"));
    EXPECT_EQ(call("GetUserData", ann.ticket, request)["data"]["Data"].size(), 2u);
}

TEST_F(BackendTest, MailIsHandedOutOnceAndOnlyWhenTheRecipientKnowsTheSender) {
    const Account ann = logIn("Ann");
    const Account bob = logIn("Bob");
    // The recipient is listed twice but gets one gift: with the request for help that follows, two
    // items come out below.
    EXPECT_EQ(post(bob, "sendFriendGift", bob.socialId, {ann.socialId, ann.socialId}, 0), 200);
    EXPECT_EQ(post(bob, "askHelpFriend", bob.socialId, {ann.socialId}, 3), 200);
    // Mail from a sender she does not know yet is held back, not lost: it arrives once her friends
    // have been read.
    EXPECT_EQ(result(ann, "readInbox")["result"]["gifts"].size(), 0u);

    server->getService().friends(ann.token);
    const Json gifts = result(ann, "readInbox")["result"]["gifts"];
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts.elements()[0], Json::object({{"sender", bob.socialId}, {"itemType", 0}, {"receivedTime", 5000}}));
    EXPECT_EQ(result(ann, "readInbox")["result"]["gifts"].size(), 0u);

    // The sender sees when he may write again. An ask of type 3 is timed under
    // "ask_timers_unlock", which leaves "ask_timers" empty.
    const Json bobs = result(bob, "readInbox")["result"];
    EXPECT_EQ(bobs["gift_timers"][ann.socialId].asInt(), 5000);
    EXPECT_EQ(bobs["ask_timers_unlock"][ann.socialId].asInt(), 5000);
    EXPECT_EQ(bobs["ask_timers"].size(), 0u);
}

TEST_F(BackendTest, GiftsAndAsksWaitForTheirCooldownsAndEachHelpAnswersARequest) {
    const Account ann = logIn("Ann");
    const Account bob = logIn("Bob");
    const Account cleo = logIn("Cleo");
    // Everyone knows everyone before the mail starts, so that an inbox found empty later means
    // that nothing was sent.
    for (const Account* account : {&ann, &bob, &cleo}) server->getService().friends(account->token);

    // Runs from 5000 and each wait adds to the time. A gift sent at 5000 is refused at 5100 and
    // passes at 5101, so more than the interval of 100 must go by. An ask of 5101 is refused at
    // 5401 and passes at 5402, by the 300 of the service file. An ask of type 2 is answered by
    // help of type 0.
    const struct {
        int64_t wait;
        const Account& from;
        const char* name;
        std::vector<std::string> to;
        int type, code;
    } steps[] = {
        {0, bob, "sendFriendGift", {ann.socialId}, 0, 200},
        {100, bob, "sendFriendGift", {ann.socialId}, 0, 429},  // the interval has passed, but no more
        {0, bob, "sendFriendGift", {ann.socialId}, 1, 429},    // both gifts share it
        {0, bob, "sendFriendGift", {cleo.socialId, ann.socialId}, 0, 429},
        {1, bob, "sendFriendGift", {ann.socialId}, 1, 200},
        {0, ann, "helpFriend", {bob.socialId}, 0, 409},  // nobody asked
        {0, bob, "askHelpFriend", {ann.socialId}, 2, 200},
        {0, ann, "helpFriend", {bob.socialId}, 1, 409},  // asked for a life, not an unlock
        {0, cleo, "helpFriend", {bob.socialId}, 0, 409},
        {0, ann, "helpFriend", {bob.socialId}, 0, 200},
        {0, ann, "helpFriend", {bob.socialId}, 0, 409},  // answered already
        {300, bob, "askHelpFriend", {ann.socialId}, 2, 429},
        {0, bob, "askHelpFriend", {ann.socialId}, 3, 200},
        {1, bob, "askHelpFriend", {ann.socialId}, 2, 200},
        {0, ann, "helpFriend", {bob.socialId}, 0, 200},
    };
    for (const auto& step : steps) {
        now += step.wait;
        SCOPED_TRACE(testing::Message() << step.from.socialId << ' ' << step.name << " at " << now);
        EXPECT_EQ(post(step.from, step.name, step.from.socialId, step.to, step.type), step.code);
    }

    // Sent at 5402, with the next one possible from 5503 on. One second later, at 5403, the
    // refusal therefore names 100 s.
    EXPECT_EQ(post(cleo, "sendFriendGift", cleo.socialId, {ann.socialId}, 0), 200);
    now += 1;
    const Json gift =
        Json::object({{"friendFbId", Json::array({ann.socialId})}, {"senderFbId", cleo.socialId}, {"itemType", 0}});
    EXPECT_EQ(function(cleo, "sendFriendGift", gift.dump())["errorMessage"].asString(),
              ann.socialId + " may be sent a gift again in 100 s");

    std::vector<int> helps;
    const Json bobs = result(bob, "readInbox");
    for (const Json& gift : bobs["result"]["gifts"].elements()) helps.push_back(gift["itemType"].asInt());
    // The two helps that were accepted; those refused with 409 left nothing behind.
    EXPECT_THAT(helps, testing::ElementsAre(0, 0));
    // One step sent a gift to Cleo and Ann together, and Ann's cooldown refused it. Cleo had no
    // cooldown and still got nothing: a mailing goes to all its recipients or to none.
    EXPECT_EQ(result(cleo, "readInbox")["result"]["gifts"].size(), 0u);
}

TEST_F(BackendTest, RefusedMailReachesNobody) {
    const Account ann = logIn("Ann");
    const Account bob = logIn("Bob");
    const Account eve = logIn("Eve");
    // Ann already knows the others, so her empty inbox at the end means refused mail and not mail
    // held back.
    server->getService().friends(ann.token);

    // The caller is Eve but the sender named is Bob: a player may send only in their own name.
    EXPECT_EQ(post(eve, "sendFriendGift", bob.socialId, {ann.socialId}, 0), 403);
    EXPECT_EQ(post(eve, "helpFriend", bob.socialId, {ann.socialId}, 0), 403);
    // One unknown recipient refuses the whole mailing, so Ann gets nothing either.
    EXPECT_EQ(post(eve, "sendFriendGift", eve.socialId, {ann.socialId, "999999"}, 0), 400);
    // 0 is a kind of gift but not a kind of request, and a kind is checked against what is being
    // sent.
    EXPECT_EQ(post(eve, "askHelpFriend", eve.socialId, {ann.socialId}, 0), 400);
    EXPECT_EQ(post(ann, "sendFriendGift", ann.socialId, {ann.socialId}, 0), 400);
    // A kind is a whole number: neither a fraction that rounds to a life nor a text of one names any.
    for (const Json& type : {Json(0.5), Json(-0.4), Json("0"), Json(true)}) {
        const Json gift = Json::object(
            {{"friendFbId", Json::array({bob.socialId})}, {"senderFbId", ann.socialId}, {"itemType", type}});
        EXPECT_EQ(function(ann, "sendFriendGift", gift.dump())["code"].asInt(), 400) << type.dump();
    }
    EXPECT_EQ(result(ann, "readInbox")["result"]["gifts"].size(), 0u);
    EXPECT_EQ(result(bob, "readInbox")["result"]["gifts"].size(), 0u);
}

TEST_F(BackendTest, BadRequestsGetAClearErrorAndChangeNothing) {
    const Account ann = logIn("Ann");
    // Each row spoils one thing. Among them are a sign-in token used as a ticket, a name used as a
    // token, an unknown id without leave to create it, a value that is not text beside a good one,
    // 100000 nested arrays, which must give an error and not exhaust the stack, a body of 3 MiB,
    // and a join of two chunks that were not uploaded.
    const struct {
        std::string name, ticket, body;
        int code;
    } cases[] = {
        {"UpdateUserData", "", R"({"Data":{"a":"1"}})", 401},
        {"UpdateUserData", ann.token, R"({"Data":{"a":"1"}})", 401},
        {"ExecuteCloudScript", "forged", R"({"FunctionName":"getServerTime"})", 401},
        {"GetContentDownloadUrl", "", R"({"Key":"maps/sea chart.zip"})", 401},
        {"LoginWithFacebook", "", R"({"TitleId":"T","CreateAccount":true,"AccessToken":"Ann"})", 401},
        {"LoginWithCustomID", "", R"({"TitleId":"T","CreateAccount":true,"CustomId":""})", 400},
        {"LoginWithCustomID", "", R"({"TitleId":"T","CustomId":"new"})", 404},
        {"UpdateUserData", ann.ticket, R"({"Data":{"a":"1","b":2}})", 400},
        {"UpdateUserData", ann.ticket, std::string(100000, '['), 400},
        {"UpdateUserData", ann.ticket, std::string(3 << 20, ' '), 413},
        {"ExecuteCloudScript", ann.ticket, R"({"FunctionName":"dropTables"})", 404},
        {"ExecuteCloudScript", ann.ticket,
         R"({"FunctionName":"saveRawProgress","FunctionParameter":"{\"countRawFields\":2}"})", 400},
        {"Unknown", ann.ticket, "{}", 404},
    };
    for (const auto& c : cases) {
        const Json answer = call(c.name, c.ticket, c.body);
        // Shows just the start of the body, as two of them are far too long for a message.
        EXPECT_EQ(answer["code"].asInt(), c.code) << c.name << ' ' << c.body.substr(0, 80);
        EXPECT_NE(answer["errorMessage"].asString(), "");
    }
    // The key "a" stood beside the bad value in a refused request with a valid ticket. It was not
    // stored: a request is taken whole or not at all.
    EXPECT_EQ(call("GetUserData", ann.ticket, R"({"Keys":["a"],"PlayFabId":")" + ann.id + "\"}")["data"]["Data"].size(),
              0u);
}

TEST_F(BackendTest, ContentKeysStayInsideTheContentFolder) {
    const Account ann = logIn("Ann");
    const auto ask = [&](const std::string& key) {
        return call("GetContentDownloadUrl", ann.ticket, Json::object({{"Key", key}}).dump());
    };
    httplib::Client http(server->getUrl());
    // Sends each path exactly as written. The client would otherwise encode the address from the
    // server a second time.
    http.set_url_encode(false);
    const std::string url = ask("maps/sea chart.zip")["data"]["URL"].asString();
    // The address comes back complete, and the client wants only the path, so the server's own
    // part is cut off the front.
    EXPECT_EQ(http.Get(url.substr(server->getUrl().size()).c_str())->body, "chart");

    const std::filesystem::path secret = folder.path() / "packs-private/secret";
    // The link itself lies inside the content folder and only its target outside, so the path has
    // to be resolved before it is judged.
    std::filesystem::create_symlink(secret, folder.path() / "packs/link");
    // Two ways up and out, an absolute path, which would replace the folder when joined to it, the
    // link, and a folder in place of a file. The key is checked both when asking for an address
    // and when fetching directly, as the second does not depend on the first.
    for (const std::string key :
         {"../packs-private/secret", "maps/../../service.json", secret.c_str(), "link", "maps"}) {
        EXPECT_EQ(ask(key)["code"].asInt(), 404) << key;
        EXPECT_EQ(http.Get(("/Content/" + key).c_str())->status, 404) << key;
    }
}

TEST_F(BackendTest, ConstantsTestAndEventsComeFromTheDataFile) {
    const Account ann = logIn("Ann");
    EXPECT_EQ(result(ann, "getServerTime"), json(R"({"serverTime":5000,"consts":{"askInterval":300}})"));
    EXPECT_EQ(result(ann, "getEvents"), json(R"({"serverTime":5000,"events":[{"name":"fair"}],"cycle_events":[]})"));
    // The cohort's own schedule takes the place of the general one; the fair is not in it.
    EXPECT_EQ(result(ann, "getEvents", R"({"userCohort":"b"})")["events"], json(R"([{"name":"regatta"}])"));
    // The schedule is read for each answer, and rubbish in it is handed on for the game to refuse.
    folder.write("events.json", R"({"events": 7})");
    EXPECT_EQ(result(ann, "getEvents"), json(R"({"serverTime":5000,"events":7,"cycle_events":[]})"));
    folder.write("events.json", "not a schedule");
    // Text that cannot be read leaves both lists out of the answer, but the time is still given.
    EXPECT_EQ(result(ann, "getEvents"), json(R"({"serverTime":5000})"));

    // Without a cohort in the request the server picks one, so either will do. A cohort that the
    // game names is kept, as the loop shows for both.
    EXPECT_THAT(result(ann, "checkABTest")["cohort"].asString(), testing::AnyOf("a", "b"));
    for (const std::string cohort : {"a", "b"}) {
        EXPECT_EQ(result(ann, "checkABTest", R"({"abtest":{"name":"t1","cohort":")" + cohort + "\"}}"),
                  Json::object({{"is_active", true}, {"cohort", cohort}, {"name", "t1"}}));
    }
}

TEST_F(BackendTest, ClientsThatSendSlowlyDelayNobodyAndAreLetGoAtTheTimeLimit) {
    using namespace std::chrono_literals;
    // Long enough for the five rounds below, which sleep for one second in all, and short enough
    // to wait for at the end.
    options.requestTimeLimit = 4s;
    server.emplace(options);
    const Account ann = logIn("Ann");

    // Each begins a request, and then sends a byte of it at a time.
    std::vector<int> slow(200);
    for (int& socket : slow) {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(server->getPort())};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Promises 1000 bytes, of which only five follow, so no request is finished and only the
        // time limit can end it.
        const std::string head = "POST /Client/GetUserData HTTP/1.1\r\nContent-Length: 1000\r\n\r\n";
        ASSERT_EQ(send(socket, head.data(), head.size(), MSG_NOSIGNAL), std::ssize(head));
    }

    httplib::Client ordinary(server->getUrl());
    // Turns a delay into a failure: if the slow clients held the others up, this request would
    // time out.
    ordinary.set_read_timeout(1s);
    const std::string request = R"({"Keys":["Levels"],"PlayFabId":")" + ann.id + "\"}";
    for (int round = 0; round < 5; ++round, std::this_thread::sleep_for(200ms)) {
        // Each byte shows that the connection is still open. MSG_NOSIGNAL makes a closed one
        // return an error instead of ending the test with a signal.
        for (const int socket : slow) EXPECT_EQ(send(socket, "{", 1, MSG_NOSIGNAL), 1);
        const auto answer =
            ordinary.Post("/Client/GetUserData", {{"X-Authorization", ann.ticket}}, request, "application/json");
        ASSERT_TRUE(answer) << "no answer within a second";
        EXPECT_EQ(answer->status, 200);
    }

    for (const int socket : slow) {
        // Bounds the wait for the refusal, so a connection that is not let go fails the check
        // instead of hanging.
        const timeval patience{.tv_sec = 4};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char answer[32] = "";
        // Reads at most 31 of the 32 bytes; the last stays zero and ends the text for the
        // comparison.
        EXPECT_GT(recv(socket, answer, sizeof answer - 1, MSG_WAITALL), 0);
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 408"));
        close(socket);
    }
}

TEST_F(BackendTest, ADeveloperKeyIsDemandedWhenSetAndAPortIsNotShared) {
    options.developerKey = "KEY";
    server.emplace(options);
    // The login would create an account if the key were sent; without it the answer is 401.
    EXPECT_EQ(call("LoginWithCustomID", "", R"({"TitleId":"T","CreateAccount":true,"CustomId":"x"})")["code"].asInt(),
              401);

    // Takes the port of the server that is still running, so the second one has to fail at once
    // rather than share it.
    options.port = server->getPort();
    EXPECT_THROW(backend::Server second(options), std::runtime_error);
}

}  // namespace

// Asks without a ticket, as a browser would. Each page is known by its status, its type, the
// language it declares and a phrase from its text.
TEST_F(BackendTest, ThePublishersPagesAreServedInTheirLanguages) {
    httplib::Client client(server->getUrl());
    const struct {
        const char* path;
        const char* language;
        const char* text;
    } cases[] = {
        {"/zrq/kr/instantpurchase.php", "ko", "Purchases"}, {"/zrq/kr/terms.php", "ko", "이용약관"},
        {"/zrq/en/terms.php", "en", "Terms of service"},    {"/zrq/kr/privacy.php", "ko", "개인정보"},
        {"/zrq/en/privacy.php", "en", "Privacy policy"},    {"/store", "en", "Thank you for rating"},
    };
    for (const auto& c : cases) {
        const auto page = client.Get(c.path);
        ASSERT_TRUE(page) << c.path;
        EXPECT_EQ(page->status, 200) << c.path;
        EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8") << c.path;
        // The closing quote is left out, so a language with a region, such as "en-US", would pass
        // as well.
        EXPECT_THAT(page->body,
                    testing::AllOf(testing::HasSubstr(std::string("lang=\"") + c.language), testing::HasSubstr(c.text)))
            << c.path;
    }
    // The first exists in Korean only, the second is in a language without pages, and the third
    // has something behind a valid address: a path must match as a whole.
    for (const char* missing : {"/zrq/en/instantpurchase.php", "/zrq/de/terms.php", "/zrq/kr/terms.php/x"}) {
        const auto page = client.Get(missing);
        ASSERT_TRUE(page) << missing;
        EXPECT_EQ(page->status, 404) << missing;
    }
}
