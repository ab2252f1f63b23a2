/*
 * Builds the gift service's two form requests and turns each answer into a typed response for
 * cPlayfabTasksManager. Both requests go through one helper that takes the address, the secret
 * check and the time limit from settings, so without a secret neither is sent and no response is
 * dispatched. The settings are read from the environment once, at first use, and shared from then
 * on.
 */
#include "social/GiftService.h"

#include "engine/Engine.h"
#include "engine/net/ServiceSetting.h"
#include "playfab/Settings.h"
#include "social/cTollvexApiController.h"
#include "social/playfab/cPlayfabTasksManager.h"

using namespace engine;

namespace {

constexpr const char* kDefaultPath = "/publisher/";

GiftServiceSettings fromEnvironment() {
    GiftServiceSettings settings{serviceSetting("VELMORA_GIFTS_URL"), serviceSetting("VELMORA_PUBLISHER_SECRET")};
    // An empty address stays empty, because address() takes emptiness as the sign to use the
    // backend.
    if (!settings.baseUrl.empty() && !settings.baseUrl.ends_with('/')) settings.baseUrl += '/';
    return settings;
}

/// Letters, digits and "-._~" stand as they are.
std::string percentEncode(const std::string& text) {
    // Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter such as "é" becomes
    // "%C3%A9".
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += format("%%%02X", c);
        }
    }
    return encoded;
}

void post(const std::string& page, std::string body, HttpClient::Callback onAnswer) {
    const GiftServiceSettings& settings = GiftServiceSettings::current();
    if (settings.secret.empty()) return;
    HttpRequest request{.method = HttpRequest::Method::Post,
                        .url = settings.address(page),
                        .headers = {"Content-Type: application/x-www-form-urlencoded"},
                        .body = std::move(body),
                        .timeout = playfab::Settings::current().timeout};
    HttpClient::getInstance()->send(std::move(request), std::move(onAnswer));
}

// The response is a local of the HTTP callback, so the pointer given here is valid only during
// this call.
void dispatch(cPlayfabResponse& response) {
    cPlayfabTasksManager::GetInstance()->CheckAsyncTask(response.requestType, true, &response);
}

}  // namespace

GiftServiceSettings& GiftServiceSettings::current() {
    static GiftServiceSettings settings = fromEnvironment();
    return settings;
}

std::string GiftServiceSettings::address(const std::string& page) const {
    return (baseUrl.empty() ? playfab::Settings::current().baseUrl + kDefaultPath : baseUrl) + page;
}

namespace GiftService {

std::string getUserDataBody(const std::string& userId) {
    return "user_id=" + percentEncode(userId) + "&secret_key=" + GenerateTollvexSecretKey(userId);
}

// Extends the list request's body, so both requests identify the user in the same way; gids 4 and
// 9 are sent as "gid=4,9".
std::string doneUserDataBody(const std::string& userId, const std::vector<int>& gids, const std::string& packKey) {
    return getUserDataBody(userId) + "&gid=" + Implode(",", gids) + "&pack=" + percentEncode(packKey);
}

namespace {
int requestedLists = 0;
}

int listsRequested() { return requestedLists; }

void TollvexGetUserData(const std::string& userId) {
    // The number is fixed when the request is built, starting at 1, so a late answer still carries
    // its own number and not the latest count.
    post("get_user_data.php", getUserDataBody(userId), [number = ++requestedLists](const HttpResponse& answer) {
        cGetUserDataTollvexResponse response(answer);
        response.number = number;
        dispatch(response);
    });
}

void TollvexDoneUserData(const std::string& userId, const std::vector<int>& gids, int packId,
                         const std::string& packKey) {
    // The pack's number is not sent; it is kept in the callback so that the answer can be matched
    // to the pack.
    post("done_user_data.php", doneUserDataBody(userId, gids, packKey), [packId](const HttpResponse& answer) {
        cDoneUserDataTollvexResponse response(answer, packId);
        dispatch(response);
    });
}

}  // namespace GiftService
