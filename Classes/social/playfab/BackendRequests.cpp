/*
 * Builds the function names and JSON parameters of friend messages, and the user data for level
 * scores. Nothing is sent from here; the caller passes the result on.
 */
#include "social/playfab/BackendRequests.h"

using namespace engine;

namespace BackendRequests {
namespace {

// The recipients go as an array even for one friend; only the key's name differs between
// functions, "friendFbIds" for asking help and "friendFbId" otherwise.
playfab::CloudScriptRequest post(const char* function, const char* recipientsKey, const FriendMessage& message) {
    const Json parameter =
        Json::object({{recipientsKey, Json::array({message.friendIds.begin(), message.friendIds.end()})},
                      {"senderFbId", message.senderId},
                      {"itemType", message.itemType}});
    return {function, parameter.dump()};
}

}  // namespace

playfab::CloudScriptRequest sendGift(const FriendMessage& message) {
    return post("sendFriendGift", "friendFbId", message);
}

playfab::CloudScriptRequest askHelp(const FriendMessage& message) {
    return post("askHelpFriend", "friendFbIds", message);
}

playfab::CloudScriptRequest helpFriend(const FriendMessage& message) {
    return post("helpFriend", "friendFbId", message);
}

playfab::UserData levels(const std::vector<int>& scores) {
    // The scores are stored as JSON text in their given order.
    return {{kLevelsKey, Json::array({scores.begin(), scores.end()}).dump()}};
}

}  // namespace BackendRequests
