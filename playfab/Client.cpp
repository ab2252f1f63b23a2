/*
 * Sends the backend's client calls as JSON posts and turns each answer into a typed result or an
 * error. Every call goes through `send`, which checks the answer's envelope and hands its "data"
 * to a reader for that call; a reader that returns nothing makes the call fail. The two logins use
 * a reader that also stores the session ticket, and `ticket` picks which stored one a later call
 * carries. A call made before any login goes out without a ticket.
 */
#include "playfab/Client.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/files/Json.h"
#include "engine/net/HttpClient.h"
#include "playfab/Settings.h"

namespace playfab {
namespace {

using engine::HttpRequest;
using engine::HttpResponse;
using engine::Json;

/// Makes a call's result from the "data" of its answer; nothing when that lacks what the call promises.
template <class Result>
using Reader = std::function<std::optional<Result>(const Json& data)>;

HttpRequest makeRequest(const std::string& call, const std::string& ticket, const Json& body) {
    const Settings& settings = Settings::current();
    HttpRequest request{HttpRequest::Method::Post,
                        settings.baseUrl + "/Client/" + call,
                        {"Content-Type: application/json"},
                        body.dump(),
                        settings.timeout};
    // Empty for the logins, and for other calls while no session is open; the header is then left
    // out.
    if (!ticket.empty()) request.headers.push_back("X-Authorization: " + ticket);
    if (!settings.developerSecretKey.empty()) request.headers.push_back("X-SecretKey: " + settings.developerSecretKey);
    return request;
}

template <class Result>
void send(const std::string& call, const std::string& ticket, const Json& body, Reader<Result> read,
          Success<Result> onSuccess, Failure onFailure) {
    // The callback holds copies, because the caller's arguments are gone when the answer comes.
    // The ticket is already written into the request, so a later login or logout does not change a
    // call on its way.
    engine::HttpClient::getInstance()->send(makeRequest(call, ticket, body), [=](const HttpResponse& response) {
        // A body that is not JSON becomes an empty value, which fails the check below instead of
        // needing a branch of its own.
        const Json answer = Json::parse(response.body).value_or(Json());
        // The HTTP status alone is not enough: the body must repeat the OK code and hold an object
        // under "data".
        const bool accepted =
            response.succeeded() && answer["code"].asInt() == HttpResponse::kOk && answer["data"].isObject();
        // The reader runs only on an accepted answer, and its refusal joins the same failure path.
        if (const std::optional<Result> result = accepted ? read(answer["data"]) : std::nullopt) {
            if (onSuccess) onSuccess(*result);
            return;
        }
        // `httpCode` does not tell success from failure: an answer with status 200 that lacks its
        // promised field ends here with 200 and, having no "errorMessage", the text "unreadable
        // answer". With status 0 there is no answer to quote, so the transport's own error is
        // used.
        const Error error{response.status,
                          response.status ? answer["errorMessage"].asString("unreadable answer") : response.error};
        // A refusal says why, such as a gift's cooldown; cloud functions go by their own name.
        engine::log("%s failed (%d): %s", body["FunctionName"].asString(call).c_str(), error.httpCode,
                    error.message.c_str());
        if (onFailure) onFailure(error);
    });
}

/// `keepTicket` may refuse the session.
void login(const std::string& call, const char* credentialName, const std::string& credential,
           std::function<bool(std::string)> keepTicket, Success<LoginResult> onSuccess, Failure onFailure) {
    // "CreateAccount" lets a credential the backend does not know yet open a new account instead
    // of failing.
    const Json body =
        Json::object({{"TitleId", Settings::current().titleId}, {credentialName, credential}, {"CreateAccount", true}});
    const auto read = [keepTicket = std::move(keepTicket)](const Json& data) -> std::optional<LoginResult> {
        const std::string id = data["PlayFabId"].asString();
        const std::string ticket = data["SessionTicket"].asString();
        // `keepTicket` must stay last, as it stores the ticket: an answer without an id or ticket
        // then leaves the present session alone. It also runs before `onSuccess`, so calls made
        // from there already carry the new ticket.
        if (id.empty() || ticket.empty() || !keepTicket(ticket)) return std::nullopt;
        return LoginResult{id};
    };
    // No ticket is passed, even if a session is open.
    send<LoginResult>(call, {}, body, read, std::move(onSuccess), std::move(onFailure));
}

Json toArray(const std::vector<std::string>& texts) { return Json::array({texts.begin(), texts.end()}); }

std::optional<IdLookupResult> readIdPairs(const Json& data) {
    // `data` is already the envelope's "data"; this call nests its list in a further "Data". An
    // empty list is a valid result, a missing one a failure.
    if (!data["Data"].isArray()) return std::nullopt;
    IdLookupResult result;
    for (const Json& pair : data["Data"].elements()) {
        result.pairs.push_back({pair["FacebookId"].asString(), pair["PlayFabId"].asString()});
    }
    return result;
}

std::optional<UserDataResult> readUserData(const Json& data) {
    if (!data["Data"].isObject()) return std::nullopt;
    UserDataResult result;
    // Each record wraps its text: {"level": {"Value": "7"}} becomes the pair "level", "7". Keys
    // without a record are simply absent from the result.
    for (const auto& [key, record] : data["Data"].members()) result.data.emplace(key, record["Value"].asString());
    return result;
}

// Nothing is read, so any answer that passes the checks in `send` counts as done.
std::optional<UpdateResult> readUpdate(const Json&) { return UpdateResult{}; }

std::optional<CloudScriptResult> readFunctionResult(const Json& data) {
    // A cloud function must return an object. One that returns a number, a list or nothing ends in
    // `onFailure`, though the backend did run the call.
    if (!data["FunctionResult"].isObject()) return std::nullopt;
    return CloudScriptResult{data["FunctionResult"].dump()};
}

std::optional<ContentUrlResult> readContentUrl(const Json& data) {
    if (!data["URL"].isString()) return std::nullopt;
    return ContentUrlResult{data["URL"].asString()};
}

}  // namespace

Client* Client::getInstance() { return &engine::immortal<Client>(); }

void Client::loginWithFacebook(const std::string& accessToken, Success<LoginResult> onSuccess, Failure onFailure) {
    // Each social login takes the next number, and its ticket is kept only while that number is
    // the latest. If a second login starts before the first is answered, the first holds 1 against
    // a count of 2: its ticket is dropped and it ends in `onFailure`. `abandonSocialLogin` raises
    // the count to the same effect.
    const auto keepTicket = [this, thisLogin = ++socialLoginCount](std::string granted) {
        if (thisLogin != socialLoginCount) return false;
        socialTicket = std::move(granted);
        return true;
    };
    login("LoginWithFacebook", "AccessToken", accessToken, keepTicket, std::move(onSuccess), std::move(onFailure));
}

void Client::loginWithCustomId(const std::string& customId, Success<LoginResult> onSuccess, Failure onFailure) {
    // Device logins are not numbered: the ticket that arrives last is the one kept.
    const auto keepTicket = [this](std::string granted) {
        deviceTicket = std::move(granted);
        return true;
    };
    login("LoginWithCustomID", "CustomId", customId, keepTicket, std::move(onSuccess), std::move(onFailure));
}

void Client::logout() {
    // Clearing the ticket alone would let a login still on its way open the session again.
    abandonSocialLogin();
    socialTicket.clear();
}

void Client::getPlayFabIdsFromFacebookIds(const std::vector<std::string>& facebookIds,
                                          Success<IdLookupResult> onSuccess, Failure onFailure) const {
    send<IdLookupResult>("GetPlayFabIDsFromFacebookIDs", ticket(Session::Current),
                         Json::object({{"FacebookIDs", toArray(facebookIds)}}), readIdPairs, std::move(onSuccess),
                         std::move(onFailure));
}

void Client::getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                         Success<UserDataResult> onSuccess, Failure onFailure) const {
    send<UserDataResult>("GetUserData", ticket(Session::Current),
                         Json::object({{"PlayFabId", playFabId}, {"Keys", toArray(keys)}}), readUserData,
                         std::move(onSuccess), std::move(onFailure));
}

void Client::updateUserData(const UserData& data, Permission permission, Success<UpdateResult> onSuccess,
                            Failure onFailure) const {
    const Json body = Json::object({{"Data", Json::object({data.begin(), data.end()})},
                                    {"Permission", permission == Permission::Public ? "Public" : "Private"}});
    send<UpdateResult>("UpdateUserData", ticket(Session::Current), body, readUpdate, std::move(onSuccess),
                       std::move(onFailure));
}

void Client::executeCloudScript(const CloudScriptRequest& request, Success<CloudScriptResult> onSuccess,
                                Failure onFailure) const {
    Json body = Json::object({{"FunctionName", request.functionName}});
    // Without a parameter the key is left out altogether, not sent as null.
    if (request.parameter) body.set("FunctionParameter", *request.parameter);
    // The only call whose session the caller chooses: `Session::Device` reaches the device's
    // account even while a social session is open.
    send<CloudScriptResult>("ExecuteCloudScript", ticket(request.session), body, readFunctionResult,
                            std::move(onSuccess), std::move(onFailure));
}

void Client::getContentDownloadUrl(const std::string& key, Success<ContentUrlResult> onSuccess,
                                   Failure onFailure) const {
    send<ContentUrlResult>("GetContentDownloadUrl", ticket(Session::Current), Json::object({{"Key", key}}),
                           readContentUrl, std::move(onSuccess), std::move(onFailure));
}

const std::string& Client::ticket(Session session) const {
    // `Current` falls back to the device's ticket when there is no social one; `Device` never
    // looks at the social one. The result may be empty, and it refers to a member that a later
    // login overwrites, so use it at once.
    return session == Session::Current && !socialTicket.empty() ? socialTicket : deviceTicket;
}

}  // namespace playfab
