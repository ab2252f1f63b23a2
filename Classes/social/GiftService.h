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
/// How many gift lists have been asked for in this run; each list's answer carries its number.
int listsRequested();
/// `packKey` names the pack to the service, which confirms a gift only to the pack that took it.
void TollvexDoneUserData(const std::string& userId, const std::vector<int>& gids, int packId,
                         const std::string& packKey);

/// The form body of each, with the user id and the pack's key percent-encoded.
std::string getUserDataBody(const std::string& userId);
std::string doneUserDataBody(const std::string& userId, const std::vector<int>& gids, const std::string& packKey);

}  // namespace GiftService
