/*
 * Answers the game's calls to Java inside the call itself, with no thread between. Each call that
 * is not listed as missing is recorded, then routed by its return kind: questions and profile
 * lookups are answered from the state held here, and the rest are acted on. Acting may run
 * callbacks into the game before the call returns, so state has to be set before a callback that
 * could ask for it. The login lives in the user map, and its name in a file under the writable
 * path.
 */
#include "tools/drive/JavaDouble.h"

#include "backend/Refusal.h"
#include "engine/Engine.h"
#include "social/JavaCallbacks.h"
#include "tools/drive/LocalBackend.h"

using namespace engine;

namespace {

// Bounded, so that a long run does not look like a leak.
constexpr size_t kCallsKept = 2000;

std::string sessionFile() { return files().getWritablePath() + "social-profile"; }

const std::string& text(const java::Call& call, size_t index) {
    // Throws when the argument is absent or is not a string.
    return std::get<std::string>(call.arguments.at(index));
}

/// The player picks every friend that the dialog offers.
void confirmRequestDialog(const java::Call& call) {
    // A first argument of "12,15" is reported back as the friends "12" and "15", along with the
    // request type from the third argument.
    const std::vector<std::string> ids = split(text(call, 0), ',');
    JavaCallbacks::sendMessagesToFriends(Json::object({{"friends", Json::array({ids.begin(), ids.end()})},
                                                       {"type", std::get<int>(call.arguments.at(2))}})
                                             .dump());
}

}  // namespace

std::shared_ptr<JavaDouble> JavaDouble::install(LocalBackend& backend) {
    auto instance = std::make_shared<JavaDouble>(backend);
    java::setBridge(instance);
    return instance;
}

std::optional<java::Value> JavaDouble::invoke(const java::Call& call) {
    // An empty optional means there is no such method, unlike the empty value returned below for a
    // call that was carried out. Such calls are not recorded.
    if (missingMethods.contains(call.method)) return std::nullopt;
    if (calls.size() == kCallsKept) calls.pop_front();
    calls.push_back(call);

    if (call.returns == java::Returns::Bool) return answerQuestion(call.method);
    if (call.returns == java::Returns::String) {
        // While logged out the map is empty, so each parameter reads as an empty string, as an
        // unknown one does.
        const auto value = call.method == "getCurrentUserParam" ? user.find(text(call, 0)) : user.end();
        return value != user.end() ? value->second : std::string();
    }
    // Works on the caller's call and not on the recorded copy, which further calls made from a
    // callback could push out of the deque.
    act(call);
    return java::Value();
}

std::optional<java::Uuid> JavaDouble::randomUuid() {
    // Not from the game's generators: two folders are two devices, also with the same seed.
    const std::hash<std::string> hash;
    return java::Uuid{hash(files().getWritablePath()), hash(sessionFile())};
}

bool JavaDouble::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

std::vector<java::Arguments> JavaDouble::callsOf(const std::string& method) const {
    std::vector<java::Arguments> found;
    for (const java::Call& call : calls) {
        if (call.method == method) found.push_back(call.arguments);
    }
    return found;
}

std::vector<java::Arguments> JavaDouble::callsSinceCancel(const std::string& method) const {
    // The base of a reverse iterator is the element after the one found, so the cancel itself is
    // left out. Without a recorded cancel it is the beginning, and all the calls kept are
    // searched.
    const auto cancel = std::ranges::find(calls.rbegin(), calls.rend(), "cancelNotifiers", &java::Call::method);
    std::vector<java::Arguments> found;
    for (auto call = cancel.base(); call != calls.end(); ++call) {
        if (call->method == method) found.push_back(call->arguments);
    }
    return found;
}

void JavaDouble::finishVideo() { JavaCallbacks::onCompleteRewardedVideo(); }

bool JavaDouble::answerQuestion(const std::string& method) const {
    if (method == "isLoggedIn" || method == "isFacebookLogedIn") return !user.empty();
    if (method == "isNetworkAvailable") return Environment::get().isOnline();
    if (method == "getActivateAutoLogin") return autoLoginStarted;
    // Any other yes-or-no question gets this answer, whatever its name.
    return adsReady;
}

void JavaDouble::act(const java::Call& call) {
    if (call.method == "login") {
        logIn(profileName);
    } else if (call.method == "logout") {
        logOut();
    } else if (call.method == "ActivateAutoLogin") {
        const auto remembered = files().read(sessionFile());
        // Set before the login runs its callbacks, and it stays true if that login is then
        // refused. Offline it becomes false, but the remembered name is kept for a later try.
        autoLoginStarted = remembered && Environment::get().isOnline();
        if (autoLoginStarted) logIn(*remembered);
    } else if (call.method == "showRequestDialog") {
        confirmRequestDialog(call);
    } else if (call.method == "payForProduct") {
        const std::vector<std::string>& info = std::get<std::vector<std::string>>(call.arguments.at(0));
        // Keys and values follow each other in one flat list, so the product is the entry after
        // "IAPId". If the key is absent or last, the store gets an empty string.
        const auto key = std::ranges::find(info, "IAPId");
        store.pay(key != info.end() && key + 1 != info.end() ? *(key + 1) : "");
    } else if (call.method == "getInventories") {
        store.reportProducts(text(call, 0));
    } else if (call.method == "finishPurchase") {
        store.finish(text(call, 0));
    } else if (call.method == "restoreCompletedTransactions") {
        store.restore();
    } else if (call.method == "onClosing") {
        JavaCallbacks::OnApplicationExit();
    } else if (call.method == "ShowRewardAds" && videosFinishAtOnce) {
        finishVideo();
    }
}

void JavaDouble::logIn(const std::string& name) {
    backend::Service* network = backend.getService();
    if (!network || !Environment::get().isOnline()) return JavaCallbacks::setLoginResult(false);

    backend::Service::SocialSession session;
    try {
        session = network->signIn(name);
    } catch (const backend::Refusal& refusal) {
        // A name that the social network refuses fails the login, as it does on the desktop.
        log("login failed: %s", refusal.what());
        // The user map and the session file are still untouched here, so an earlier login survives
        // a failed one.
        return JavaCallbacks::setLoginResult(false);
    }
    user = {{"id", session.id},
            {"name", session.name},
            {"first_name", session.name.substr(0, session.name.find(' '))},
            {"picture", session.picture},
            {"token", session.token}};
    // Keeps the name that was asked for, not the one in the session, because signIn is given it
    // again at the next automatic login.
    files().write(sessionFile(), name);

    JavaCallbacks::callupdateProfileData();
    JavaCallbacks::fillAppFriends(network->friends(session.token).dump());
    JavaCallbacks::OnProceedeAfterFacebookDataUpdated();
}

void JavaDouble::logOut() {
    user.clear();
    // Without the file, the next "ActivateAutoLogin" finds nobody to log in.
    files().removeFile(sessionFile());
}
