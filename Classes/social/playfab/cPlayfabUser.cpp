/*
 * Turns the answers to logins and save loads into the state of the player's session. A social
 * login forgets the previous account if the id differs, then queues the load of the stored save.
 * The save's arrival fills the server copy and signals SocialManager. ServerAndDeviceSavesCompared
 * then sets the flag that saving and inbox reads wait for.
 */
#include "social/playfab/cPlayfabUser.h"

#include "social/GiftService.h"
#include "social/SocialManager.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

constexpr int64_t kInboxRefreshSeconds = 120;

}  // namespace

cPlayfabUser* cPlayfabUser::CurrentUser() { return singleton<cPlayfabUser>(); }

cPlayfabUser::cPlayfabUser() {
    for (const auto type : {REQ_LOGIN_WITH_CUSTOM_ID, REQ_LOGIN_WITH_FACEBOOK, REQ_LOAD_USER_SAVE}) {
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, PRIORITY_LOW);
    }
}

// Returns a reference to a member, so a later login or logout can change the text behind it; copy
// it to keep an id.
const std::string& cPlayfabUser::GetPlayfabId() const { return socialLoggedIn ? socialBackendId : deviceBackendId; }

void cPlayfabUser::LoadUserSave() { cPlayfabTasksManager::Queue<cCmdLoadUserSave>(); }

void cPlayfabUser::ServerAndDeviceSavesCompared() {
    savesCompared = true;
    ResetServerSave();
}

void cPlayfabUser::ResetServerSave() {
    serverOverview.Reset();
    serverProgress.clear();
}

// The device's id stays, so GetPlayfabId falls back to it. OnSocialLogin also calls this when the
// account changes.
void cPlayfabUser::OnFacebookLogout() {
    socialBackendId.clear();
    socialLoggedIn = false;
    savesCompared = false;
    ResetServerSave();
}

void cPlayfabUser::CheckFriendGiftsRefresh() {
    // With a last read at 1000 the next is due from 1120 on. The time is set when gifts arrive,
    // not when the read is queued.
    const bool due = cServerSettings::GetLocalTime() >= lastInboxReadTime + kInboxRefreshSeconds;
    if (due && savesCompared && SocialManager::getInstance()->isLoggedIn())
        cPlayfabTasksManager::Queue<cCmdReadInbox>();
}

void cPlayfabUser::OnFriendGiftsReceivedFromPlayfabServer() { lastInboxReadTime = cServerSettings::GetLocalTime(); }

void cPlayfabUser::HandlePlayfabResponse(cPlayfabResponse* response) {
    switch (response->requestType) {
        case REQ_LOGIN_WITH_CUSTOM_ID: return OnDeviceLogin(*response);
        case REQ_LOGIN_WITH_FACEBOOK: return OnSocialLogin(*response);
        case REQ_LOAD_USER_SAVE: return OnSaveLoaded(*response);
        default: return;
    }
}

void cPlayfabUser::OnDeviceLogin(const cPlayfabResponse& response) {
    const auto* login = std::get_if<playfab::LoginResult>(&response.result);
    if (!login) return;
    deviceBackendId = login->playFabId;
    SocialManager::getInstance()->logConnect();
}

void cPlayfabUser::OnSocialLogin(const cPlayfabResponse& response) {
    const auto* login = std::get_if<playfab::LoginResult>(&response.result);
    if (!login) return SocialManager::getInstance()->setLoginResult(false);

    // After a logout the stored id is empty, so this branch runs then too. Logging in again to the
    // same account skips it and keeps savesCompared. It must come before the new id is stored,
    // because OnFacebookLogout clears that field.
    if (login->playFabId != socialBackendId) {
        OnFacebookLogout();
        cPlayfabTasksManager::GetInstance()->DropSaves();
    }
    socialLoggedIn = true;
    socialBackendId = login->playFabId;
    SocialManager::getInstance()->logConnect();
    LoadUserSave();
    // Needs the flag and the id set above: GetPlayfabId would otherwise give the device's id.
    GetUserDataTollvex();
}

void cPlayfabUser::OnSaveLoaded(const cPlayfabResponse& response) {
    const auto* save = dynamic_cast<const cLoadUserSaveResponse*>(&response);
    if (!save) return SocialManager::getInstance()->setLoginResult(false);

    // Nothing of an earlier answer may stand in for what this one lacks.
    serverOverview = {};
    serverOverview.ParseData(save->overview);
    serverProgress = save->progress;
    // An overview that names a save but comes without its progress is dropped whole. SocialManager
    // is still signalled, and then finds both parts reset.
    if (!serverOverview.uuid.empty() && serverProgress.empty()) ResetServerSave();

    SocialManager::getInstance()->OnServerOverviewIsReady();
}

void cPlayfabUser::GetUserDataTollvex() {
    if (!GetPlayfabId().empty()) GiftService::TollvexGetUserData(GetPlayfabId());
}

void cPlayfabUser::DoneUserDataTollvex(const std::vector<int>& gids, int packId, const std::string& packKey) {
    GiftService::TollvexDoneUserData(GetPlayfabId(), gids, packId, packKey);
}
