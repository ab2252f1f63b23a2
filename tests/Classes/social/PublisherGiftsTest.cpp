// The publisher's gifts, against the local backend behind a go-between that can be down, slow or talk nonsense.
#include <httplib.h>

#include "backend/PublisherGifts.h"
#include "playfab/Settings.h"
#include "social/GiftService.h"
#include "social/cTollvexApiController.h"
#include "social/playfab/cPlayfabUser.h"
#include "tests/Classes/social/OnlineTest.h"
#include "tools/drive/LocalBackend.h"

using namespace engine;

namespace {

// Plain: a service that confirms a pack with its "STAT" alone, without saying what the gifts give.
enum class Service { Up, Down, Slow, Rubbish, Plain };

class PublisherGiftsTest : public OnlineTest {
protected:
    PublisherGiftsTest() {
        const auto relay = [this](const httplib::Request& request, httplib::Response& response) {
            const std::string user = request.get_param_value("user_id");
            {
                const std::scoped_lock lock(mutex);
                bodies.push_back(request.body);
            }
            if (mode == Service::Slow) std::this_thread::sleep_for(playfab::Settings::current().timeout * 2);
            Json answer;
            const auto gids = backend::parseGiftIds(request.get_param_value("gid"));
            const std::string pack = request.get_param_value("pack");
            if (ownGifts) {
                // A service of its own, which can hold gifts before the game starts.
                const std::scoped_lock lock(mutex);
                answer = request.path.ends_with("get_user_data.php") ? Json::object({{"DATA", ownGifts->list(user)}})
                         : gids                                      ? ownGifts->take(user, *gids, pack)
                                                                     : Json::object({{"STAT", "0"}});
            } else if (backend::Service* service = game().getBackend().getService();
                       request.path.ends_with("get_user_data.php")) {
                answer = Json::object({{"DATA", service->listPublisherGifts(user)}});
            } else {
                answer = gids ? service->takePublisherGifts(user, *gids, pack) : Json::object({{"STAT", "0"}});
            }
            if (mode == Service::Plain && answer.has("STAT")) answer = Json::object({{"STAT", answer["STAT"]}});
            response.set_content(mode == Service::Rubbish ? "<html>busy</html>" : answer.dump(), "text/plain");
        };
        relayServer.Post("/gifts/(get|done)_user_data.php", relay);
        port = relayServer.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { relayServer.listen_after_bind(); });
        while (!relayServer.is_running()) std::this_thread::yield();
    }

    ~PublisherGiftsTest() override {
        relayServer.stop();
        listener.join();
    }

    void startAsAnn() {
        playfab::Settings::current().timeout = std::chrono::milliseconds(300);
        start();
        connect("Ann");
        setService(Service::Up);
    }

    void setService(Service value) {
        mode = value;
        GiftServiceSettings::current().baseUrl =
            value == Service::Down ? "http://127.0.0.1:1/" : "http://127.0.0.1:" + std::to_string(port) + "/gifts/";
    }

    int grant(const std::string& type, int amount) {
        return static_cast<int>(*game().getBackend().getService()->grantPublisherGift("Ann", type, amount, "t"));
    }

    void fetch() {
        cPlayfabUser::CurrentUser()->GetUserDataTollvex();
        game().wait(2);
    }

    static std::vector<int> shown() {
        std::vector<int> gids;
        const std::scoped_lock lock(GiftMutex);
        for (const auto& [gid, gift] : cTollvexApiController::GetInstance()->getGifts()) {
            if (gift->IsAvailableForInboxOutput()) gids.push_back(gid);
        }
        return gids;
    }

    std::string lastBody() {
        const std::scoped_lock lock(mutex);
        return bodies.empty() ? "" : bodies.back();
    }

    /// Makes the service one of its own, before the game starts, with a gift of `amount` coins for player "P1".
    int ownGift(int amount) {
        ownDatabase.emplace(folder.path() / "gifts.sqlite");
        ownGifts.emplace(*ownDatabase);
        return static_cast<int>(ownGifts->grant("P1", "coins", amount, "t", ""));
    }

    /// Launches with the "publisher_gifts" record that an earlier run left, and waits for kept packs to go.
    void startWith(const std::string& kept, Service service = Service::Up) {
        playfab::Settings::current().timeout = std::chrono::milliseconds(300);
        setService(service);
        options.store.emplace_back("publisher_gifts", kept);
        start();
        game().wait(2);
    }

    std::atomic<Service> mode = Service::Up;
    TemporaryFolder folder;
    std::optional<backend::Database> ownDatabase;
    std::optional<backend::PublisherGifts> ownGifts;

private:
    std::mutex mutex;
    std::vector<std::string> bodies;
    httplib::Server relayServer;
    std::thread listener;

protected:
    int port = 0;
};

TEST_F(PublisherGiftsTest, AGiftIsShownTakenAndCreditedOnceTheServiceConfirms) {
    startAsAnn();
    const int coins = amount();
    const int chest = grant("coins", 100);
    const int pearls = grant("pearls", 5);
    grant("no_such_thing", 5);
    fetch();
    EXPECT_THAT(shown(), testing::ElementsAre(chest, pearls));

    cTollvexApiController::GetInstance()->AcceptGiftById({chest, pearls});
    EXPECT_THAT(shown(), testing::IsEmpty());
    EXPECT_EQ(amount(), coins);  // not before the confirmation
    game().wait(2);
    EXPECT_EQ(amount(), coins + 100);
    EXPECT_EQ(amount(InventoryResourceType::Pearls), 5);
    EXPECT_THAT(lastBody(), testing::ContainsRegex(format("&gid=%i,%i&pack=[-0-9a-f]{36}$", chest, pearls)));

    // A list that was on its way since before the gift was taken still holds it: it is not offered again.
    cTollvexApiController::GetInstance()->ParseInboxData(
        format(R"([{"GID": %i, "Type": "coins", "Amount": 100, "Title": "t", "Msg": "m"}])", chest));
    EXPECT_THAT(shown(), testing::IsEmpty());
    EXPECT_EQ(run("stored publisher_gifts")["value"].asString(),
              format(R"({"packs":[],"credited":[%i,%i]})", chest, pearls));

    // A list asked for since, which the service can no longer fill with them, lets the device forget them.
    fetch();
    EXPECT_THAT(shown(), testing::IsEmpty());
    EXPECT_EQ(amount(), coins + 100);
    EXPECT_EQ(run("stored publisher_gifts")["value"].asString(), R"({"packs":[],"credited":[]})");
}

TEST_F(PublisherGiftsTest, ADeductionIsTakenAtOnceAndNeverShown) {
    startAsAnn();
    const int coins = amount();
    grant("coins", -50);
    fetch();
    EXPECT_THAT(shown(), testing::IsEmpty());
    EXPECT_EQ(amount(), coins - 50);
    fetch();
    EXPECT_EQ(amount(), coins - 50);
}

TEST_F(PublisherGiftsTest, AServiceThatIsDownSlowOrTalksNonsenseCreditsNothingAndLosesNothing) {
    startAsAnn();
    const int coins = amount();
    const int chest = grant("coins", 100);
    fetch();

    setService(Service::Rubbish);
    cTollvexApiController::GetInstance()->AcceptGiftById({chest});
    game().wait(2);
    EXPECT_EQ(amount(), coins);

    // The service takes the gift, and its confirmation comes too late.
    setService(Service::Slow);
    fetch();
    game().wait(2);
    EXPECT_EQ(amount(), coins);

    setService(Service::Down);
    fetch();
    EXPECT_EQ(amount(), coins);
    EXPECT_THAT(shown(), testing::IsEmpty());

    // Asked again, the service confirms what it has given already.
    setService(Service::Up);
    fetch();
    EXPECT_EQ(amount(), coins + 100);
    fetch();
    EXPECT_EQ(amount(), coins + 100);
}

// A game that ended before its pack was confirmed sends it again at the next start, without the inbox, and is paid
// what the service gives, whatever amount the device kept.
TEST_F(PublisherGiftsTest, AKeptPackGoesAgainAtTheStartAndPaysWhatTheServiceGives) {
    const int chest = ownGift(100);
    startWith(format(R"({"packs": [{"user": "P1", "key": "k1", "gifts": [{"gid": %i, "type": "coins",
                                    "amount": 2147483647}]}], "credited": []})",
                     chest));
    EXPECT_THAT(lastBody(), testing::StartsWith("user_id=P1&"));
    EXPECT_THAT(lastBody(), testing::EndsWith(format("&gid=%i&pack=k1", chest)));
    EXPECT_EQ(amount(), 100 + 100);
    EXPECT_EQ(run("stored publisher_gifts")["value"].asString(), format(R"({"packs":[],"credited":[%i]})", chest));
}

// A service that only says that a pack is taken: a gift gives what its list said, and a pack that an earlier run
// kept, which only the device's record describes, gives nothing.
TEST_F(PublisherGiftsTest, AConfirmationWithoutTheGiftsPaysWhatTheListSaid) {
    startAsAnn();
    setService(Service::Plain);
    const int coins = amount();
    const int chest = grant("coins", 100);
    fetch();
    cTollvexApiController::GetInstance()->AcceptGiftById({chest});
    game().wait(2);
    EXPECT_EQ(amount(), coins + 100);
    EXPECT_THAT(shown(), testing::IsEmpty());
}

TEST_F(PublisherGiftsTest, AKeptPackConfirmedWithoutTheGiftsPaysNothing) {
    const int chest = ownGift(100);
    startWith(format(R"({"packs": [{"user": "P1", "key": "k1", "gifts": [{"gid": %i, "type": "coins",
                                    "amount": 2147483647}]}], "credited": []})",
                     chest),
              Service::Plain);
    EXPECT_THAT(lastBody(), testing::EndsWith(format("&gid=%i&pack=k1", chest)));
    EXPECT_EQ(amount(), 100);
    EXPECT_EQ(run("stored publisher_gifts")["value"].asString(), R"({"packs":[],"credited":[]})");
}

// A gift that an earlier pack took and was credited for: whatever the damaged record holds, nothing is paid again;
// a gift still to take is paid what the service gives.
TEST_F(PublisherGiftsTest, DamageToTheKeptRecordNeverPays) {
    const int taken = ownGift(100);
    ASSERT_EQ(ownGifts->take("P1", {taken}, "k1")["DATA"].size(), 1u);
    const int fresh = static_cast<int>(ownGifts->grant("P1", "coins", 30, "t", ""));
    setenv("VELMORA_GIFTS_URL", format("http://127.0.0.1:%i/gifts/", port).c_str(), 1);
    setenv("VELMORA_PUBLISHER_SECRET", "0123456789abcdef0123456789abcdef", 1);
    const auto pack = [](const char* key, int gid, const char* amount = "100") {
        return format(R"({"user": "P1", %s "gifts": [{"gid": %i, "type": "coins", "amount": %s}]})", key, gid, amount);
    };
    const struct {
        std::string record;
        int coins;
    } cases[] = {
        {format(R"({"packs": [%s], "credited": ["%i"]})", pack(R"("key": "k2",)", taken).c_str(), taken), 0},
        {format(R"({"packs": [%s], "credited": [%i.0]})", pack(R"("key": "k2",)", taken).c_str(), taken), 0},
        {format(R"({"packs": [%s], "credited": null})", pack(R"("key": "",)", taken).c_str()), 0},
        {format(R"({"packs": [%s]})", pack("", taken).c_str()), 0},
        {format(R"({"packs": [%s], "credited": {"0": %i}})", pack(R"("key": ["k1"],)", taken).c_str(), taken), 0},
        {format(R"({"packs": {"0": %s}, "credited": []})", pack(R"("key": "k1",)", taken).c_str()), 0},
        {format(R"({"packs": [%s]})", pack(R"("key": "k3",)", fresh, R"("2147483647")").c_str()), 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TemporaryFolder device;
        Driver::Options other = options;
        other.home = device.path();
        other.store = {{"user_profile", R"({"first_comics":true,"first_launch":true})"}, {"publisher_gifts", c.record}};
        const std::vector<Json> answers = runElsewhere("until scene MainMenuScene; wait 3; state", other);
        EXPECT_EQ(answers.back()["inventory"]["coins"].asInt(), 100 + c.coins);
    }
    unsetenv("VELMORA_GIFTS_URL");
    unsetenv("VELMORA_PUBLISHER_SECRET");
}

TEST(GiftRequests, TheUserIdIsPercentEncodedAndTheGiftIdsKeepTheirCommas) {
    GiftServiceSettings::current().secret = "0123456789abcdef0123456789abcdef";
    const std::string key = GenerateTollvexSecretKey("a b&c=d");
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(GiftService::doneUserDataBody("a b&c=d", {7, 9}, "k 1"),
              "user_id=a%20b%26c%3Dd&secret_key=" + key + "&gid=7,9&pack=k%201");
    EXPECT_EQ(GiftService::getUserDataBody("5F3A"), "user_id=5F3A&secret_key=" + GenerateTollvexSecretKey("5F3A"));
}

TEST(GiftRequests, OnlyAWholeObjectAnswerCounts) {
    const struct {
        HttpResponse answer;
        std::string data;
        int packId;
    } cases[] = {
        {{200, R"({"DATA": [{"GID": 7}], "STAT": "1"})", ""}, R"([{"GID":7}])", 3},
        {{200, R"({"DATA": {}, "STAT": "0"})", ""}, "[]", -1},
        {{200, R"({"STAT": 1})", ""}, "[]", -1},
        {{200, "[]", ""}, "[]", -1},
        {{200, "<html>", ""}, "[]", -1},
        {{500, R"({"DATA": [], "STAT": "1"})", ""}, "[]", -1},
        {{0, "", "timed out"}, "[]", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.body);
        EXPECT_EQ(cGetUserDataTollvexResponse(c.answer).data, c.data);
        EXPECT_EQ(cDoneUserDataTollvexResponse(c.answer, 3).packId, c.packId);
    }
}

}  // namespace
