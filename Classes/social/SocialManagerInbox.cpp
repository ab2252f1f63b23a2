// Gifts and requests: those that friends have sent, and those that the player sends.

#include "app/GameController.h"
#include "data/LocalizationData.h"
#include "data/PlayerData.h"
#include "engine/java/Java.h"
#include "map/GlobalMap.h"
#include "social/SocialManager.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/cAsyncCommands.h"
#include "social/playfab/cPlayfabTasksManager.h"
#include "social/playfab/cPlayfabUser.h"
#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

using SocialIds = SocialManager::SocialIds;

const cServerSettings& server() { return *cServerSettings::GetInstance(); }

std::shared_ptr<GameMessage> makeMessage(RivalData* sender, int type, int64_t receivedTime) {
    return std::make_shared<GameMessage>(GameMessage{sender, static_cast<MSG_TYPES>(type), {}, receivedTime});
}

void showInboxOnMap() {
    GlobalMap* map = GlobalMap::getMapInstance();
    if (map && GameController::isSceneReady(SCENE_TYPE::MAP) && map->isVisible()) {
        map->CheckForInbgoxUpdates();
    }
}

/// Starts the friend's cooldown for this kind of message, unless it is still running.
bool claimCooldown(RivalData& rival, MSG_TYPES type) {
    // Every type other than the two requests counts as a gift. `sendMessagesToFriends` draws the
    // same line, so a new kind of request has to be added in both places.
    if (type == MSG_ASK_ADD_LIFE) {
        if (!rival.IsAbleToAsk()) return false;
        rival.WasAsked();
    } else if (type == MSG_ASK_UNLOCK_PAYWALL) {
        if (!rival.IsAbleToAskUnlock()) return false;
        rival.WasAskedUnlock();
    } else {
        if (!rival.IsAbleToSend()) return false;
        rival.WasSend();
    }
    return true;
}

std::vector<SocialIds> inBatches(const SocialIds& ids, int batchSize) {
    std::vector<SocialIds> batches;
    for (const std::string& id : ids) {
        // Five ids in batches of two give 2, 2 and 1, and no ids give no batches. A size of zero
        // or less puts each id in a batch of its own, so none is lost.
        if (batches.empty() || std::ssize(batches.back()) >= batchSize) batches.emplace_back();
        batches.back().push_back(id);
    }
    return batches;
}

}  // namespace

void SocialManager::OnInboxRead(const cPlayfabResponse& response) {
    if (const auto* answer = dynamic_cast<const cReadInboxResponse*>(&response)) {
        // Stored messages are loaded first, because accepting new gifts writes the whole inbox
        // back and would overwrite the stored ones not yet loaded.
        ReadUnacceptedMessagesFromStorage();
        AcceptGiftsFromServer(answer->gifts);
        UpdateFriendsTimersFromServer(answer->cooldowns);
    }
    cPlayfabUser* user = cPlayfabUser::CurrentUser();
    user->OnFriendGiftsReceivedFromPlayfabServer();

    // The login may have ended while the inbox was being read; then the waiting session is failed
    // instead of connected.
    if (!isLoggedIn()) {
        OnLoginStepLost();
    } else if (user->IsSaveProgressAllowed() && connection != SESSION_CONNECTED) {
        // Reached only while not yet connected, so a later inbox read does not notify the
        // listeners again.
        setConnectionState(SESSION_CONNECTED, true);
    }
}

// `InboxMutex` is not recursive, so a listener that drops or clears messages would block if this
// were called under the lock.
void SocialManager::inboxChanged() { events().dispatch(EVENT_INBOX_CHANGED); }

void SocialManager::dropFromInbox(const GameMessage* message) {
    {
        const std::scoped_lock lock(InboxMutex);
        // Messages are matched by address, not by content. The erased entry may have been the last
        // owner, so `message` must not be dereferenced afterwards. When nothing matches, nothing
        // is saved or announced.
        if (!std::erase_if(inbox, [message](const auto& entry) { return entry.get() == message; })) return;
        SaveMessagesToStorage();
    }
    inboxChanged();
}

void SocialManager::ClearInbox() {
    {
        const std::scoped_lock lock(InboxMutex);
        if (inbox.empty()) return;
        // Storage is left alone on purpose: `ReadUnacceptedMessagesFromStorage` clears first and
        // reads afterwards, so saving here would wipe what it is about to load.
        inbox.clear();
    }
    inboxChanged();
}

void SocialManager::DisapearMessagesByTimerFromInbox() {
    {
        const std::scoped_lock lock(InboxMutex);
        if (!std::erase_if(inbox, [](const auto& message) { return message->HasToDisappear(); })) return;
        SaveMessagesToStorage();
    }
    inboxChanged();
}

void SocialManager::AcceptGiftsFromServer(const std::vector<cReadInboxResponse::cParsedGift>& gifts) {
    // Has to come before the lock below, since it takes the same mutex. Expired messages thus do
    // not count towards the limit.
    DisapearMessagesByTimerFromInbox();

    bool added = false;
    {
        const std::scoped_lock lock(InboxMutex);
        for (const auto& gift : gifts) {
            RivalData* sender = getFriendDataByID(gift.sender);
            // A gift from someone outside the current friends list is skipped, which keeps
            // `sender` non-null for every message in the inbox.
            if (!sender) continue;
            inbox.push_back(makeMessage(sender, gift.itemType, server().GetServerTime()));
            added = true;
        }
        // New gifts are added at the end, so the surplus is cut from the front: with a limit of 3
        // and five messages, the first two go. A negative limit counts as 0.
        const ptrdiff_t excess = std::ssize(inbox) - std::max(server().giftsLimit, 0);
        if (excess > 0) inbox.erase(inbox.begin(), inbox.begin() + excess);
        if (inbox.empty()) return;
    }
    if (!added) return;
    SaveMessagesToStorage();
    inboxChanged();
    showInboxOnMap();
}

void SocialManager::ReadUnacceptedMessagesFromStorage() {
    ClearInbox();

    const Json stored = Json::parse(PlayerData::GetMessages()).value_or(Json());
    bool timeAdded = false;
    {
        const std::scoped_lock lock(InboxMutex);
        for (const Json& entry : stored.elements()) {
            RivalData* sender = entry["sender"].isString() ? getFriendDataByID(entry["sender"].asString()) : nullptr;
            if (!sender || !entry["type"].isInt()) continue;
            // An entry without a time is given the current server time, and one such entry is
            // enough to have the list saved below. Otherwise its age would start again at every
            // load.
            timeAdded |= !entry["t_received"].isInt64();
            inbox.push_back(
                makeMessage(sender, entry["type"].asInt(), entry["t_received"].asInt64(server().GetServerTime())));
        }
        if (inbox.empty()) return;
        // Puts the oldest in front, where `AcceptGiftsFromServer` cuts the surplus. Being stable,
        // the sort keeps the stored order of messages with equal times.
        std::ranges::stable_sort(inbox, {}, &GameMessage::receivedTime);
    }
    if (timeAdded) SaveMessagesToStorage();
    inboxChanged();
    showInboxOnMap();
}

// Takes no lock itself, because callers such as `dropFromInbox` already hold the mutex. It
// rewrites the whole list from the inbox, so the inbox must be loaded before this is called.
void SocialManager::SaveMessagesToStorage() const {
    Json stored = Json::array();
    for (const auto& message : inbox) {
        stored.push(Json::object({{"sender", message->sender->facebookId},
                                  {"type", static_cast<int>(message->type)},
                                  {"t_received", message->receivedTime}}));
    }
    PlayerData::SaveMessages(stored.dump());
}

void SocialManager::fillInbox(const std::string& json) {
    const std::optional<Json> requests = Json::parse(json);
    if (!requests) return logError("fillInbox parse ERROR!");

    {
        const std::scoped_lock lock(InboxMutex);
        // Replaces the inbox in memory only; the stored messages are not rewritten here.
        inbox.clear();
        for (const Json& request : requests->elements()) {
            RivalData* sender = getFriendDataByID(request["fromUser"].asString());
            if (!sender) continue;
            inbox.push_back(makeMessage(sender, request["type"].asInt(), 0));
            inbox.back()->requestId = request["objectID"].asString();
        }
    }
    inboxChanged();
}

void SocialManager::sendMessages(MSG_TYPES type, const Friends& recipients) {
    SocialIds ids;
    for (const RivalData* recipient : recipients) ids.push_back(recipient->facebookId);
    // The type number selects the text, so type 2 uses "post_message_2". No cooldown starts yet,
    // since the player has still to choose in the dialog.
    java::callVoid(kJavaClass, "showRequestDialog",
                   {join(ids, ","), LocalizationData::getLocStr(format("post_message_%i", type)), int{type}});
}

void SocialManager::sendMessagesToFriends(const std::string& json) {
    const Json choice = Json::parse(json).value_or(Json());
    // Text that does not parse becomes an empty value and ends here too, before any cooldown is
    // started.
    if (!choice["type"].isInt()) return;
    const auto type = static_cast<MSG_TYPES>(choice["type"].asInt());

    SocialIds ids;
    for (const Json& id : choice["friends"].elements()) {
        RivalData* rival = GetFriendByFbId(id.asString());
        // The test also starts the cooldown, so it must run once per friend and only for those who
        // will be sent to. An id listed twice is dropped the second time if the cooldown is
        // running by then.
        if (rival && claimCooldown(*rival, type)) ids.push_back(rival->facebookId);
    }

    if (type == MSG_ASK_ADD_LIFE || type == MSG_ASK_UNLOCK_PAYWALL) {
        // Requests and gifts have separate batch sizes, both set by the server.
        for (const SocialIds& batch : inBatches(ids, server().askCount)) AskHelpFromFriends(batch, type);
    } else {
        for (const SocialIds& batch : inBatches(ids, server().sendCount)) SendMessageToFriends(batch, type);
    }
}

void SocialManager::SendMessageToFriends(const SocialIds& facebookIds, MSG_TYPES type) {
    if (!facebookIds.empty()) cAsyncCommands::GetInstance()->SendGift(facebookIds, ownData.facebookId, type);
}

void SocialManager::AskHelpFromFriends(const SocialIds& facebookIds, MSG_TYPES type) {
    if (!facebookIds.empty()) cAsyncCommands::GetInstance()->AskHelp(facebookIds, ownData.facebookId, type);
}

void SocialManager::HelpFriends(const std::map<MSG_TYPES, SocialIds>& sendersByType) {
    // Taken by value, because the ids are filtered below and the caller's map must stay unchanged.
    for (auto [type, senders] : sendersByType) {
        // Ids that are empty or not among the friends are removed before batching. If none remain,
        // there are no batches and no command is queued.
        std::erase_if(senders, [this](const std::string& id) { return !GetFriendByFbId(id); });
        for (const SocialIds& batch : inBatches(senders, server().helpCount)) {
            cPlayfabTasksManager::Queue<cCmdHelpFriend>(
                BackendRequests::FriendMessage{batch, ownData.facebookId, type});
        }
    }
}
