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

enum class Service { Up, Down, Slow, Rubbish };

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
            backend::Service* service = game().getBackend().getService();
            Json answer;
            if (request.path.ends_with("get_user_data.php")) {
                answer = Json::object({{"DATA", service->listPublisherGifts(user)}});
            } else {
                const auto gids = backend::parseGiftIds(request.get_param_value("gid"));
                answer = Json::object({{"STAT", gids && service->takePublisherGifts(user, *gids) ? "1" : "0"}});
            }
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

    std::atomic<Service> mode = Service::Up;

private:
    std::mutex mutex;
    std::vector<std::string> bodies;
    httplib::Server relayServer;
    std::thread listener;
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
    EXPECT_THAT(lastBody(), testing::EndsWith(format("&gid=%i,%i", chest, pearls)));

    fetch();
    EXPECT_THAT(shown(), testing::IsEmpty());
    EXPECT_EQ(amount(), coins + 100);

    // A list that was on its way since before the gift was taken still holds it: it is not offered again.
    cTollvexApiController::GetInstance()->ParseInboxData(
        format(R"([{"GID": %i, "Type": "coins", "Amount": 100, "Title": "t", "Msg": "m"}])", chest));
    EXPECT_THAT(shown(), testing::IsEmpty());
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

TEST(GiftRequests, TheUserIdIsPercentEncodedAndTheGiftIdsKeepTheirCommas) {
    GiftServiceSettings::current().secret = "0123456789abcdef0123456789abcdef";
    const std::string key = GenerateTollvexSecretKey("a b&c=d");
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(GiftService::doneUserDataBody("a b&c=d", {7, 9}), "user_id=a%20b%26c%3Dd&secret_key=" + key + "&gid=7,9");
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
