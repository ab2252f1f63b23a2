#pragma once

#include <string>
#include <vector>

/// Where the publisher's gift service is, and the secret that the game shares with it. The secret is a setting and
/// is never written anywhere; without one the game asks for no gifts.
struct GiftServiceSettings {
    std::string baseUrl;  ///< VELMORA_GIFTS_URL, ending in "/"; by default the backend's "/publisher/"
    std::string secret;   ///< VELMORA_PUBLISHER_SECRET: 32 lower-case hexadecimal digits

    static GiftServiceSettings& current();
    std::string address(const std::string& page) const;
};

/// The two form requests of the gift service, sent at once; their answers are dispatched as types 18 and 19.
namespace GiftService {

void TollvexGetUserData(const std::string& userId);
void TollvexDoneUserData(const std::string& userId, const std::vector<int>& gids, int packId);

/// The form body of each, with the user id percent-encoded.
std::string getUserDataBody(const std::string& userId);
std::string doneUserDataBody(const std::string& userId, const std::vector<int>& gids);

}  // namespace GiftService
