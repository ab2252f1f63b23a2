/*
 * Carries out the backend's operations by combining accounts, storage, mail, gifts and cloud
 * functions over one database. Each public operation runs inside `transact`, which holds the mutex
 * and a transaction until the result is ready. Client calls go through `dispatch`, which serves
 * the two logins first and asks for a ticket before anything else. The private methods expect to
 * run inside that transaction and must not call a public operation, which would lock the same
 * mutex again.
 */
#include "backend/Service.h"

#include "backend/Refusal.h"

namespace backend {
namespace {

using engine::Json;

constexpr size_t kMaxListLength = 5000;

// An empty text counts as missing and is refused with 400.
std::string requiredText(const Json& request, const std::string& key) {
    std::string text = request[key].asString();
    require(!text.empty(), key + " must be a text");
    return text;
}

// A list of 5000 elements passes and one of 5001 is refused. An empty list is valid, and so is an
// empty text within it, unlike in `requiredText`.
std::vector<std::string> requiredTexts(const Json& request, const std::string& key) {
    require(request[key].isArray() && request[key].size() <= kMaxListLength, key + " must be a list");
    std::vector<std::string> texts;
    for (const Json& element : request[key].elements()) {
        require(element.isString(), key + " must hold texts");
        texts.push_back(element.asString());
    }
    return texts;
}

// TitleId has to be present, but its value is not compared with anything here.
bool mayCreateAccount(const Json& login) {
    requiredText(login, "TitleId");
    return login["CreateAccount"].asBool();
}

}  // namespace

// `database` is declared before the parts that keep using it, and `cloudFunctions` after the three
// it is given. The order of the members therefore matters for construction, and in reverse for
// destruction.
Service::Service(const Options& options, const std::string& serverUrl)
    : database(options.dataFolder / "backend.sqlite"),
      accounts(database),
      storage(database),
      mail(database),
      publisherGifts(database),
      cloudFunctions(options, accounts, storage, mail),
      content(options.contentFolder, serverUrl) {}

// Runs the operation and commits only if it returns; an exception skips the commit, and the
// transaction's end rolls back. The lock is taken first and so released last, which keeps the
// rollback under the mutex as well. As the return type is deduced, this definition has to stand
// above its callers.
template <class Operation>
auto Service::transact(Operation operation) {
    const std::scoped_lock lock(mutex);
    Database::Transaction transaction(database);
    auto result = operation();
    transaction.commit();
    return result;
}

Json Service::call(const std::string& name, const std::string& ticket, const Json& request) {
    require(request.isObject(), "the body must be a JSON object");
    return transact([&] { return dispatch(name, ticket, request); });
}

Service::SocialSession Service::signIn(const std::string& name) {
    return transact([&] {
        const Profile profile = accounts.profileNamed(name);
        return SocialSession{profile.socialId(), profile.name, content.portraitUrl(profile.number),
                             accounts.issueToken(profile)};
    });
}

// The introduction through `mail` belongs to the same transaction as the list, so an error while
// the list is built undoes it too.
Json Service::friends(const std::string& token) {
    return transact([&] {
        const Profile profile = accounts.profileOfToken(token);
        const std::vector<Profile> others = accounts.friendsOf(profile);
        mail.introduce(profile, others);

        Json list = Json::array();
        for (const Profile& other : others) {
            const Json picture = Json::object({{"data", Json::object({{"url", content.portraitUrl(other.number)}})}});
            // Takes the name up to its first space: "Red Fox" gives "Red". Without a space, find
            // returns npos and substr keeps the whole name.
            list.push(Json::object({{"first_name", other.name.substr(0, other.name.find(' '))},
                                    {"picture", picture},
                                    {"id", other.socialId()}}));
        }
        return list;
    });
}

Json Service::listPublisherGifts(const std::string& player) {
    return transact([&] { return publisherGifts.list(player); });
}

Json Service::takePublisherGifts(const std::string& player, const std::vector<int64_t>& gids, const std::string& pack) {
    return transact([&] { return publisherGifts.take(player, gids, pack); });
}

std::optional<int64_t> Service::grantPublisherGift(const std::string& profile, const std::string& type, int64_t amount,
                                                   const std::string& title) {
    // The return type is spelled out because the two returns, nullopt and the result of `grant`,
    // would not deduce to one type.
    return transact([&]() -> std::optional<int64_t> {
        const auto player = accounts.findPlayerNamed(profile);
        if (!player) return std::nullopt;
        return publisherGifts.grant(player->id, type, amount, title, "");
    });
}

// The logins come before the ticket check because they are what hands out a ticket. Every other
// name, even an unknown one, has its ticket looked up first; a new call that needs no ticket
// belongs above that line.
Json Service::dispatch(const std::string& name, const std::string& ticket, const Json& request) {
    if (name == "LoginWithCustomID") {
        return openSession(accounts.playerOfDevice(requiredText(request, "CustomId"), mayCreateAccount(request)));
    }
    if (name == "LoginWithFacebook") {
        const Profile profile = accounts.profileOfToken(requiredText(request, "AccessToken"));
        return openSession(accounts.playerOfProfile(profile, mayCreateAccount(request)));
    }

    const Player caller = accounts.playerOfTicket(ticket);
    if (name == "GetPlayFabIDsFromFacebookIDs") return lookUpIds(request);
    if (name == "GetUserData") return getUserData(caller, request);
    if (name == "UpdateUserData") return updateUserData(caller, request);
    if (name == "ExecuteCloudScript") return executeCloudScript(caller, request);
    if (name == "GetContentDownloadUrl") return Json::object({{"URL", content.urlOf(requiredText(request, "Key"))}});
    throw Refusal(Refusal::NotFound, "there is no such call");
}

Json Service::openSession(const Player& player) {
    return Json::object({{"PlayFabId", player.id}, {"SessionTicket", accounts.issueTicket(player)}});
}

// Ids without a profile, or whose profile has no player, are left out, so the answer can be
// shorter than the request. The client has to match pairs by FacebookId, not by position. An id
// sent twice is answered twice.
Json Service::lookUpIds(const Json& request) {
    Json pairs = Json::array();
    for (const std::string& socialId : requiredTexts(request, "FacebookIDs")) {
        const auto profile = accounts.findProfile(socialId);
        if (const auto player = profile ? accounts.findPlayer(*profile) : std::nullopt) {
            pairs.push(Json::object({{"FacebookId", socialId}, {"PlayFabId", player->id}}));
        }
    }
    return Json::object({{"Data", std::move(pairs)}});
}

// A key that is absent and one the caller may not read are both left out, so the answer does not
// tell them apart.
Json Service::getUserData(const Player& caller, const Json& request) {
    const std::string ownerId = requiredText(request, "PlayFabId");
    Json records = Json::object();
    for (const std::string& key : requiredTexts(request, "Keys")) {
        if (const auto value = storage.readUserData(caller, ownerId, key)) {
            records.set(key, Json::object({{"Value", *value}}));
        }
    }
    return Json::object({{"Data", std::move(records)}});
}

// One Permission covers all keys of the request. Since a write replaces the whole record, updating
// a public key without naming a Permission makes it private again.
Json Service::updateUserData(const Player& caller, const Json& request) {
    const std::string permission = request["Permission"].asString("Private");
    require(permission == "Public" || permission == "Private", "Permission must be Public or Private");
    require(request["Data"].isObject(), "Data must be an object");
    for (const auto& [key, value] : request["Data"].members()) {
        // Checked while writing: if the third value is not a text, the two already written are
        // undone by the rollback.
        require(value.isString(), "Data must hold texts");
        storage.writeUserData(caller, key, value.asString(), permission == "Public");
    }
    return Json::object();
}

Json Service::executeCloudScript(const Player& caller, const Json& request) {
    // The parameter is JSON carried as a text, not as a nested object. Left out, it becomes an
    // empty object; present but empty, it is refused.
    const std::string parameter = request.has("FunctionParameter") ? requiredText(request, "FunctionParameter") : "{}";
    return Json::object(
        {{"FunctionResult", cloudFunctions.call(caller, requiredText(request, "FunctionName"), parameter)}});
}

}  // namespace backend
