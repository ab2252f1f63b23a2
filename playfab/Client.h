#pragma once

#include "playfab/Models.h"

namespace playfab {

/// The client of the backend service. Each call ends in exactly one of its two callbacks (either may be empty), on
/// the main thread and in a later frame. An answer that lacks what the call promises is a failure.
///
/// The device's and the social login each keep their own ticket, so neither displaces the other.
class Client {
public:
    static Client* getInstance();

    void loginWithFacebook(const std::string& accessToken, Success<LoginResult> onSuccess, Failure onFailure);
    void loginWithCustomId(const std::string& customId, Success<LoginResult> onSuccess, Failure onFailure);

    /// A social login that is still on its way will open no session.
    void abandonSocialLogin() { ++socialLoginCount; }

    /// Drops the social session; the device's stays.
    void logout();

    void getPlayFabIdsFromFacebookIds(const std::vector<std::string>& facebookIds, Success<IdLookupResult> onSuccess,
                                      Failure onFailure) const;
    void getUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                     Success<UserDataResult> onSuccess, Failure onFailure) const;
    void updateUserData(const UserData& data, Permission permission, Success<UpdateResult> onSuccess,
                        Failure onFailure) const;
    void executeCloudScript(const CloudScriptRequest& request, Success<CloudScriptResult> onSuccess,
                            Failure onFailure) const;
    void getContentDownloadUrl(const std::string& key, Success<ContentUrlResult> onSuccess, Failure onFailure) const;

private:
    const std::string& ticket(Session session) const;

    std::string deviceTicket;
    std::string socialTicket;
    unsigned socialLoginCount = 0;
};

}  // namespace playfab
