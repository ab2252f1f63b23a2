#pragma once

#include <cstdint>

#include "playfab/Models.h"

/// Requests that are worded alike whether a queued command or a direct call sends them.
namespace BackendRequests {

/// The public user data that holds a player's scores on the main map.
inline constexpr const char* kLevelsKey = "Levels";

/// A gift or a request from the player to some friends.
struct FriendMessage {
    std::vector<std::string> friendIds;
    std::string senderId;
    uint8_t itemType = 0;
};

playfab::CloudScriptRequest sendGift(const FriendMessage& message);
playfab::CloudScriptRequest askHelp(const FriendMessage& message);
playfab::CloudScriptRequest helpFriend(const FriendMessage& message);

playfab::UserData levels(const std::vector<int>& scores);

}  // namespace BackendRequests
