#pragma once

#include <mutex>

#include "backend/CloudFunctions.h"
#include "backend/Content.h"
#include "backend/PublisherGifts.h"

namespace backend {

/// Everything the backend does, apart from HTTP. Safe on any thread: each operation is one transaction, which takes
/// effect completely or, when it throws a `Refusal` or any other error, not at all.
class Service {
public:
    /// What the social network tells a game about its own player.
    struct SocialSession {
        std::string id;
        std::string name;
        std::string picture;
        std::string token;
    };

    Service(const Options& options, const std::string& serverUrl);

    /// One call of the client; the result is the "data" of its answer.
    engine::Json call(const std::string& name, const std::string& ticket, const engine::Json& request);

    /// The stand-in for a social network. Knowing a profile's name is enough: it serves one machine.
    SocialSession signIn(const std::string& name);
    engine::Json friends(const std::string& token);

    /// The publisher's gift pages: the "DATA" list, and the answer to a pack of gifts taken (`PublisherGifts::take`).
    engine::Json listPublisherGifts(const std::string& player);
    engine::Json takePublisherGifts(const std::string& player, const std::vector<int64_t>& gids,
                                    const std::string& pack);
    /// Grants the game account of a profile a gift; nothing when the profile has not logged in to the game.
    std::optional<int64_t> grantPublisherGift(const std::string& profile, const std::string& type, int64_t amount,
                                              const std::string& title);

    const Content& getContent() const { return content; }

private:
    using Json = engine::Json;

    template <class Operation>
    auto transact(Operation operation);

    Json dispatch(const std::string& name, const std::string& ticket, const Json& request);
    Json openSession(const Player& player);
    Json lookUpIds(const Json& request);
    Json getUserData(const Player& caller, const Json& request);
    Json updateUserData(const Player& caller, const Json& request);
    Json executeCloudScript(const Player& caller, const Json& request);

    std::mutex mutex;
    Database database;
    Accounts accounts;
    Storage storage;
    Mail mail;
    PublisherGifts publisherGifts;
    CloudFunctions cloudFunctions;
    Content content;
};

}  // namespace backend
