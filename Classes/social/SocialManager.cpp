// The manager's start, and the session: login, save comparison, logout, background.

#include "social/SocialManager.h"

#include "Window/WindowController.h"
#include "app/BaseGameScene.h"
#include "app/GameController.h"
#include "data/PlayerData.h"
#include "data/SaveFlags.h"
#include "engine/java/Java.h"
#include "engine/net/ServiceSetting.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/cAsyncCommands.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cPlayfabUser.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int64_t kReloginAfterSeconds = 10;

// Set by the constructor, so isInit can answer without creating the manager.
bool created = false;

enum class SaveVerdict { Same, KeepDevice, AskPlayer };

// The order of the tests matters. A device linked to another account asks the player before
// anything else can favour its save. Otherwise the device wins if the server's save has no uuid,
// or if both have the same uuid and the server's is older: times 100 on the server and 150 here
// keep the device's, while 150 and 100 ask. Equal times count as the same save only when the
// device is linked to the server's account.
SaveVerdict compare(const cOverviewSave& server, const cOverviewSave& device, const std::string& socialId) {
    const bool madeHere = server.uuid == device.uuid;
    const bool linked = !device.fbid.empty();
    if (madeHere && server.time == device.time && linked && device.fbid == server.fbid) return SaveVerdict::Same;
    if (linked && device.fbid != socialId) return SaveVerdict::AskPlayer;
    if (server.uuid.empty() || (madeHere && server.time < device.time)) return SaveVerdict::KeepDevice;
    return SaveVerdict::AskPlayer;
}

}  // namespace

SocialManager* SocialManager::getInstance() { return singleton<SocialManager>(); }

bool SocialManager::isInit() { return created; }

// The name and id are stand-by values until updateProfileData replaces them with those of the
// logged-in user.
SocialManager::SocialManager() : ownData{.name = "User", .facebookId = "0"}, iapPlugin("IAPGooglePlay") {
    created = true;
    ReadLocalFriendsData();
}

void SocialManager::init() {
    iapPlugin.setResultListener(this);
    iapPlugin.configDeveloperInfo(serviceSetting("VELMORA_STORE_KEY"));
    iapPlugin.setDebugMode(true);

    cPlayfabUser::CurrentUser();
    for (const auto type : {REQ_GET_PLAYFAB_IDS_FROM_FACEBOOK_IDS, REQ_GET_FRIEND_DATA, REQ_READ_INBOX}) {
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, PRIORITY_LOW);
    }
    cServerSettings::GetInstance();
}

void SocialManager::HandlePlayfabResponse(cPlayfabResponse* response) {
    // An id lookup is recognised by the kind of its result, the other two by their request type;
    // any other response is ignored.
    if (const auto* found = std::get_if<playfab::IdLookupResult>(&response->result)) {
        OnFriendIdsFound(*found);
    } else if (response->requestType == REQ_GET_FRIEND_DATA) {
        OnFriendScoresRead(*response);
    } else if (response->requestType == REQ_READ_INBOX) {
        OnInboxRead(*response);
    }
}

bool SocialManager::isLoggedIn() const {
    // Both sessions must hold, the backend's and the one on the Java side; losing either counts as
    // logged out.
    return cPlayfabUser::CurrentUser()->IsSocialLoggedIn() && isFacebookConnected();
}

bool SocialManager::hasConnection() const { return java::callBool(kJavaClass, "isNetworkAvailable"); }
bool SocialManager::isFacebookConnected() const { return java::callBool(kJavaClass, "isLoggedIn"); }
bool SocialManager::isFacebookLogedIn() const { return java::callBool(kJavaClass, "isFacebookLogedIn"); }
bool SocialManager::getActivateAutoLogin() const { return java::callBool(kJavaClass, "getActivateAutoLogin"); }

void SocialManager::login() {
    loginInProgress = true;
    // Listeners are not told of this step; they hear of the outcome through setLoginResult.
    setConnectionState(SESSION_CONNECTING, false);
    // If Java cannot be called, no callback will follow, so the failure is reported here.
    if (!java::callVoid(kJavaClass, "login")) setLoginResult(false);
}

void SocialManager::logout() {
    loginInProgress = false;
    java::callVoid(kJavaClass, "logout");
    playfab::Client::getInstance()->logout();

    // Set ahead of the reset, so that a login step that it drops is not reported as a failure.
    setConnectionState(SESSION_DISCONNECTED, false);
    cPlayfabTasksManager::GetInstance()->Reset();
    ClearInbox();
    cPlayfabUser::CurrentUser()->OnFacebookLogout();
    // Listeners are told last, when the inbox and the user have already been cleared.
    setConnectionState(SESSION_DISCONNECTED, true);
}

void SocialManager::autoLogin() {
    if (loginInProgress) return;
    java::callVoid(kJavaClass, "ActivateAutoLogin");
    // Java may decline the automatic login; then neither the state nor the scene is touched.
    if (!getActivateAutoLogin()) return;

    loginInProgress = true;
    if (BaseGameScene* scene = GameController::getCurrentLayer()) scene->connectPending = true;
    setConnectionState(SESSION_CONNECTING, true);
}

void SocialManager::setConnectionState(SESSION_STATE state, bool notify) {
    // The lock is held until the listeners have been told, so another thread cannot change the
    // state between storing it and passing it on.
    const std::scoped_lock lock(connectionMutex);
    connection = state;
    if (notify) notifySessionListeners();
}

void SocialManager::setLoginResult(bool ok) { setConnectionState(ok ? SESSION_CONNECTED : SESSION_FAILED, true); }

void SocialManager::addSessionListener(IFBSessionChangeListener* listener) {
    _sessionListeners.push_back(listener);
    listener->currentFBSessionState(connection);
}

void SocialManager::notifySessionListeners() {
    // A copy is walked, because a listener may register another one during its callback and so
    // move the vector's storage. The newcomer learns the state from its registration.
    const std::vector<IFBSessionChangeListener*> listeners = _sessionListeners;
    for (IFBSessionChangeListener* listener : listeners) listener->onFBSessionChange(connection);
}

void SocialManager::updateProfileData() {
    const auto parameter = [](const std::string& key) {
        // A parameter that Java does not supply becomes an empty string, replacing the earlier
        // value.
        return java::callString(kJavaClass, "getCurrentUserParam", {key}).value_or("");
    };
    cPlayfabUser* user = cPlayfabUser::CurrentUser();
    user->userName = ownData.name = parameter("name");
    user->pictureUrl = ownData.pictureUrl = parameter("picture");
    user->facebookId = ownData.facebookId = parameter("id");
    user->firstName = parameter("first_name");
}

void SocialManager::logConnect() {
    java::callVoid(kJavaClass, "setDevToDevUserData", {"playfab_id", cPlayfabUser::CurrentUser()->GetPlayfabId()});
}

// Continues a login once Java has the social profile, and repeats it after a long stay in the
// background. The token starts the backend login; without one the login ends as failed.
void SocialManager::OnProceedeAfterFacebookDataUpdated() {
    if (const auto token = java::callString(kJavaClass, "getCurrentUserParam", {"token"})) {
        cPlayfabTasksManager::Queue<cCmdLoginWithFacebook>(*token);
    } else {
        setLoginResult(false);
    }
}

void SocialManager::OnServerOverviewIsReady() {
    const cPlayfabUser* user = cPlayfabUser::CurrentUser();
    if (!user->serverOverview.valid) return setLoginResult(false);

    cOverviewSave device;
    // The device's overview is written as JSON and read back, so that both sides are compared in
    // the same parsed form.
    device.ParseData(PlayerData::getInstance()->GenerateSaveOverviewJson(true));
    log("%s\n%s", device.fbid.c_str(), user->facebookId.c_str());

    switch (compare(user->serverOverview, device, user->facebookId)) {
        case SaveVerdict::Same: OnServerAndDeviceOverviewCompared(); break;
        case SaveVerdict::KeepDevice: ChooseServerOrDeviceSave(false); break;
        // The login pauses here and goes on only through ChooseServerOrDeviceSave.
        case SaveVerdict::AskPlayer: WindowController::create("save_pop", true); break;
    }
}

void SocialManager::ChooseServerOrDeviceSave(bool useServer) {
    const cPlayfabUser* user = cPlayfabUser::CurrentUser();
    if (!user->serverOverview.valid) return;

    // The server's progress must be taken over before the login continues and the save below is
    // written, or the device's old progress would be used for both. Keeping the device's save
    // writes everything instead of the profile alone.
    if (useServer) PlayerData::getInstance()->updateServerSave(user->serverProgress);
    OnServerAndDeviceOverviewCompared();
    PlayerData::getInstance()->SaveProgress(useServer ? SAVE_PROFILE : SAVE_ALL, true, false);
}

void SocialManager::OnServerAndDeviceOverviewCompared() {
    cPlayfabUser::CurrentUser()->ServerAndDeviceSavesCompared();
    OnPlayfabLogined();
}

void SocialManager::OnPlayfabLogined() {
    // Checked again because the social session may have ended while the saves were being compared
    // or the player was choosing.
    if (isLoggedIn()) {
        OnProceedeAfterPlayfabDataUpdated();
    } else {
        setLoginResult(false);
    }
}

// Refreshes the profile, uploads the main map's scores for friends and queues the server's
// settings ahead of the inbox. The session is not reported as connected here.
void SocialManager::OnProceedeAfterPlayfabDataUpdated() {
    updateProfileData();
    cAsyncCommands::GetInstance()->SaveLevelsProgressForFriendsMap(PlayerData::getInstance()->getAllScores(""));
    cPlayfabTasksManager::Queue<cCmdGetServerParams>();
    cPlayfabTasksManager::Queue<cCmdReadInbox>();
}

void SocialManager::OnLoginStepLost() {
    // A step lost outside a login is no failure: after logout the state is already disconnected,
    // so the reset there stays silent.
    if (connection == SESSION_CONNECTING) setLoginResult(false);
}

void SocialManager::ApplicationGoesToBackground() {
    backgroundTime = PlayerData::GetCurrentTime();
    // Pending tasks are dropped; the time noted above decides on return whether to log in again.
    cPlayfabTasksManager::GetInstance()->Reset();
}

void SocialManager::ApplicationResumesToForeground() {
    if (!hasConnection()) {
        // Without a network, listeners are told only if Java still reports a session that has now
        // been cut off.
        if (isFacebookConnected()) setConnectionState(SESSION_DISCONNECTED, true);
    } else if (!isFacebookConnected() && !isFacebookLogedIn()) {
        // The network is there but both Java checks deny a login, so the session is over whatever
        // the time away.
        setConnectionState(SESSION_DISCONNECTED, true);
    } else if (PlayerData::GetCurrentTime() - backgroundTime > kReloginAfterSeconds) {
        // Exactly 10 seconds away is still a short break; from 11 on the backend login is
        // repeated.
        ReloginAfterBackground();
    }
}

void SocialManager::ReloginAfterBackground() {
    if (isLoggedIn()) OnProceedeAfterFacebookDataUpdated();
}
