// The publisher's gift pages: only a request with the key of its user id is heard, and a gift is taken once, by one
// pack.
#include <gmock/gmock.h>
#include <httplib.h>

#include "backend/PublisherGifts.h"
#include "backend/Server.h"
#include "tests/support/TemporaryFolder.h"

using engine::Json;

namespace {

// Given to the server and used for the keys the tests work out, so the two sides agree.
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// Runs a whole server over HTTP with one signed-in player, because the pages are told apart by
// status codes and form fields as well as by their answers.
class PublisherPagesTest : public testing::Test {
protected:
    // The player is known by two names: gifts are granted to the sign-in name "Ann", while the
    // pages want the id that the login returns. The login has to create the account, as the data
    // folder starts empty.
    PublisherPagesTest() {
        folder.write("service.json", "{}");
        backend::Options options{folder.path() / "data", folder.path(), folder.path() / "service.json"};
        // A fixed time, so nothing in these tests depends on when they run.
        options.clock = [] { return int64_t{1'800'000'000}; };
        options.publisherSecret = kSecret;
        server.emplace(options);
        const auto session = server->getService().signIn("Ann");
        const Json login = Json::object({{"TitleId", "T"}, {"AccessToken", session.token}, {"CreateAccount", true}});
        player = server->getService().call("LoginWithFacebook", "", login)["PlayFabId"].asString();
    }

    /// The status and the body.
    std::pair<int, Json> post(const std::string& page, const std::string& user, const std::string& key,
                              const std::string& gids = "", const std::string& pack = "") {
        // The values go into the form as they are, without encoding. A test can therefore send
        // "%20" and have the server decode it to a space.
        std::string body = "user_id=" + user + "&secret_key=" + key;
        // An empty argument leaves its field out altogether, so "" stands for a request without
        // that field, not for one with an empty value.
        if (!gids.empty()) body += "&gid=" + gids;
        if (!pack.empty()) body += "&pack=" + pack;
        const auto response =
            httplib::Client(server->getUrl())
                .Post(std::string(backend::Server::kPublisherRoute) + page, body, "application/x-www-form-urlencoded");
        // A body that is not JSON becomes an empty value, so a refusal can be judged by its status
        // alone.
        return {response->status, Json::parse(response->body).value_or(Json())};
    }

    Json list() { return post("get_user_data.php", player, backend::publisherKey(kSecret, player)).second["DATA"]; }

    /// The answer's "STAT".
    std::string take(const std::string& gids) { return confirm(gids, "k1")["STAT"].asString(); }
    Json confirm(const std::string& gids, const std::string& pack) {
        return post("done_user_data.php", player, backend::publisherKey(kSecret, player), gids, pack).second;
    }

    // A negative amount is allowed and takes something away. The returned id is what the pages
    // call "GID".
    int64_t grant(int amount) { return *server->getService().grantPublisherGift("Ann", "coins", amount, "A chest"); }

    // Declared before the server, so it is destroyed after it: the server's data lies in this
    // folder.
    TemporaryFolder folder;
    std::optional<backend::Server> server;
    std::string player;
};

TEST_F(PublisherPagesTest, AGiftIsListedUntilTakenAndConfirmedOnlyToThePackThatTookIt) {
    const int64_t chest = grant(100);
    const int64_t fine = grant(-50);
    EXPECT_EQ(
        list().dump(),
        Json::array(
            {Json::object({{"GID", chest}, {"Type", "coins"}, {"Amount", 100}, {"Title", "A chest"}, {"Msg", ""}}),
             Json::object({{"GID", fine}, {"Type", "coins"}, {"Amount", -50}, {"Title", "A chest"}, {"Msg", ""}})})
            .dump());

    // Several ids travel in one field, parted by commas.
    const std::string both = std::to_string(chest) + "," + std::to_string(fine);
    const std::string confirmed =
        Json::object({{"STAT", "1"},
                      {"DATA", Json::array({Json::object({{"GID", chest}, {"Type", "coins"}, {"Amount", 100}}),
                                            Json::object({{"GID", fine}, {"Type", "coins"}, {"Amount", -50}})})}})
            .dump();
    EXPECT_EQ(confirm(both, "k1").dump(), confirmed);
    EXPECT_EQ(list().size(), 0u);
    EXPECT_EQ(confirm(both, "k1").dump(), confirmed);  // an answer that was lost can be asked for again

    // Another pack, or one without a key, is told of no gift: what was given is given once.
    const std::string nothing = Json::object({{"STAT", "1"}, {"DATA", Json::array()}}).dump();
    // Both gifts are already bound to "k1". A different key still gets STAT "1", but with an empty
    // list, so the pack learns that there is nothing to give.
    EXPECT_EQ(confirm(both, "k2").dump(), nothing);
    EXPECT_EQ(confirm(both, "").dump(), nothing);
    const int64_t unkeyed = grant(7);
    // A gift may be taken without a key, but then a repeat cannot be told from another pack's
    // request, so the second answer is empty.
    EXPECT_EQ(confirm(std::to_string(unkeyed), "")["DATA"].size(), 1u);
    EXPECT_EQ(confirm(std::to_string(unkeyed), "").dump(), nothing);
    // A key of 65 characters fails the request itself, with STAT "0", unlike an unfitting key of
    // ordinary length.
    EXPECT_EQ(confirm(std::to_string(chest), std::string(65, 'k'))["STAT"].asString(), "0");
}

TEST_F(PublisherPagesTest, ForeignOrMalformedGiftIdsTakeNothing) {
    const int64_t chest = grant(100);
    // Lies far above the one id granted here, so it belongs to no gift.
    const int64_t elsewhere = server->getService().listPublisherGifts("nobody").size() + chest + 1000;
    // Covers an id that does not exist, a good id beside a bad one, a list without ids, text that
    // decodes to "OR 1=1" behind a good id, and a negative number. One bad part refuses the whole
    // list.
    for (const std::string& gids : {std::to_string(elsewhere), std::to_string(chest) + ",x", std::string(",,"),
                                    std::to_string(chest) + "%20OR%201%3D1", std::string("-1")}) {
        EXPECT_EQ(take(gids), "0") << gids;
    }
    // The good id stood in two of the refused lists, and its gift is still there to be taken.
    EXPECT_EQ(list().size(), 1u);
}

TEST_F(PublisherPagesTest, OnlyTheKeyOfTheUserIdIsHeard) {
    grant(100);
    const std::string key = backend::publisherKey(kSecret, player);
    EXPECT_EQ(post("get_user_data.php", player, key).first, 200);
    EXPECT_EQ(post("get_user_data.php", player, backend::publisherKey("another secret", player)).first, 403);
    // A key is bound to one user id: the player's own valid key does not open another id.
    EXPECT_EQ(post("get_user_data.php", "someone", key).first, 403);
    // Has the length of a real key, 32 characters, so it is refused for its value and not for its
    // form.
    EXPECT_EQ(post("done_user_data.php", player, std::string(32, '0'), "1").first, 403);
    // The refused request named gift 1; nothing was taken by it.
    EXPECT_EQ(list().size(), 1u);
}

// A file from before packs had keys: its gifts are listed and taken as before, and one taken then is confirmed to
// no pack.
TEST(PublisherGifts, AnOlderFileKeepsItsGifts) {
    TemporaryFolder folder;
    {
        // The inner block closes this connection before the file is opened again below, as a later
        // start of the backend would find it.
        backend::Database old(folder.path() / "gifts.sqlite");
        // The table has no place for a pack's key, so opening the file through PublisherGifts has
        // to cope with that.
        old.executeScript(R"(
            CREATE TABLE publisher_gifts (gid INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT, type TEXT,
                                          amount INTEGER, title TEXT, message TEXT, taken INTEGER DEFAULT 0);
        )");
        // The numbering gives the coins id 1, already taken, and the pearls id 2, still waiting.
        for (const auto& [type, amount, taken] : {std::tuple{"coins", 100, 1}, std::tuple{"pearls", 5, 0}}) {
            old.run(
                "INSERT INTO publisher_gifts (player, type, amount, title, message, taken) VALUES (?, ?, ?, ?, ?, ?)",
                {"P1", type, amount, "t", "m", taken});
        }
    }
    backend::Database database(folder.path() / "gifts.sqlite");
    backend::PublisherGifts gifts(database);
    EXPECT_EQ(gifts.list("P1").size(), 1u);
    // Asks for both ids and gets only 2: gift 1 was taken with no key on record, so it cannot be
    // confirmed to "k1".
    EXPECT_EQ(gifts.take("P1", {1, 2}, "k1").dump(), R"({"STAT":"1","DATA":[{"GID":2,"Type":"pearls","Amount":5}]})");
    EXPECT_EQ(gifts.list("P1").size(), 0u);
}

// "a" and "bc" join to "abc" with nothing between them; the other order would give "bca" and
// another digest.
TEST(PublisherKey, IsTheDigestOfTheSecretFollowedByTheUserId) {
    // md5("abc") from RFC 1321's test suite.
    EXPECT_EQ(backend::publisherKey("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
