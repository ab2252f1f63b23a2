/*
 * Sends requests straight to the client, past the queue of `cPlayfabTasksManager`. A success
 * callback builds the response on its own stack, fills it and hands it through `CheckAsyncTask` to
 * the listeners of its request type. Publishing the scores passes no callbacks, so no listener
 * hears how it went.
 */
#include "social/playfab/cAsyncCommands.h"

#include "social/playfab/BackendRequests.h"
#include "social/playfab/cPlayfabTasksManager.h"

using namespace engine;
using playfab::Client;

namespace {

void dispatch(cPlayfabResponse& response, cPlayfabResponse::Result result) {
    // The result goes in before the dispatch, because storing it is also what parses a cloud
    // function's text into the fields that handlers read.
    response.SetResponseResult(std::move(result));
    cPlayfabTasksManager::GetInstance()->CheckAsyncTask(response.requestType, true, &response);
}

void callFunction(ePlayfabRequestType type, const playfab::CloudScriptRequest& request) {
    // `type` is captured by value: the answer may come after this function has returned.
    const auto onSuccess = [type](const playfab::CloudScriptResult& result) {
        cPlayfabResponse response(true, type);
        dispatch(response, result);
    };
    Client::getInstance()->executeCloudScript(request, onSuccess, nullptr);
}

}  // namespace

cAsyncCommands* cAsyncCommands::GetInstance() { return singleton<cAsyncCommands>(); }

void cAsyncCommands::GetFirendsProgress(const std::string& friendBackendId) {
    const auto onSuccess = [friendBackendId](const playfab::UserDataResult& result) {
        cGetFriendDataResponse response(true, REQ_GET_FRIEND_DATA);
        // Lets a handler tell apart the answers for several friends, which all share one request
        // type.
        response.friendId = friendBackendId;
        dispatch(response, result);
    };
    Client::getInstance()->getUserData(friendBackendId, {BackendRequests::kLevelsKey}, onSuccess, nullptr);
}

void cAsyncCommands::SendGift(const std::vector<std::string>& friendIds, const std::string& senderId,
                              uint8_t itemType) {
    callFunction(REQ_SEND_GIFT, BackendRequests::sendGift({friendIds, senderId, itemType}));
}

void cAsyncCommands::AskHelp(const std::vector<std::string>& friendIds, const std::string& senderId, uint8_t itemType) {
    callFunction(REQ_ASK_HELP, BackendRequests::askHelp({friendIds, senderId, itemType}));
}

void cAsyncCommands::SaveLevelsProgressForFriendsMap(const std::vector<int>& scores) {
    Client::getInstance()->updateUserData(BackendRequests::levels(scores), playfab::Permission::Public, nullptr,
                                          nullptr);
}
