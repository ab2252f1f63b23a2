#pragma once

#include <vector>

#include "engine/core/Immortal.h"
#include "social/playfab/cIPlayfabResponseHandler.h"
#include "social/playfab/cOverviewSave.h"

/// The player's session with the backend. The device is always logged in by its installation id; a social login
/// comes on top, and may write saves only after its stored save has been compared with the device's.
class cPlayfabUser final : public cIPlayfabResponseHandler {
public:
    static cPlayfabUser* CurrentUser();

    /// The social account's backend id, else the device's; empty before any login.
    const std::string& GetPlayfabId() const;
    bool IsSocialLoggedIn() const { return socialLoggedIn; }
    bool IsSaveProgressAllowed() const { return socialLoggedIn && savesCompared; }

    void LoadUserSave();
    void ServerAndDeviceSavesCompared();
    void ResetServerSave();
    void OnFacebookLogout();

    /// Reads the inbox of a logged-in player, at most every two minutes.
    void CheckFriendGiftsRefresh();
    void OnFriendGiftsReceivedFromPlayfabServer();

    /// Asks the publisher's gift service for the player's gifts, and tells it which the player takes.
    void GetUserDataTollvex();
    void DoneUserDataTollvex(const std::vector<int>& gids, int packId, const std::string& packKey);

    void HandlePlayfabResponse(cPlayfabResponse* response) override;

    std::string facebookId;
    std::string userName;
    std::string firstName;
    std::string pictureUrl;

    /// The backend's save, held from its arrival until the comparison is over.
    cOverviewSave serverOverview;
    std::string serverProgress;

private:
    friend cPlayfabUser* engine::singleton<cPlayfabUser>();

    cPlayfabUser();

    void OnDeviceLogin(const cPlayfabResponse& response);
    void OnSocialLogin(const cPlayfabResponse& response);
    void OnSaveLoaded(const cPlayfabResponse& response);

    std::string deviceBackendId;
    std::string socialBackendId;
    bool socialLoggedIn = false;
    bool savesCompared = false;
    int64_t lastInboxReadTime = 0;
};
