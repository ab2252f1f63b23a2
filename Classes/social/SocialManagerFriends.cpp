// The friends list, with each friend's scores and cooldowns.

#include "engine/java/Java.h"
#include "social/SocialManager.h"
#include "social/playfab/BackendCommands.h"
#include "social/playfab/cAsyncCommands.h"
#include "social/playfab/cPlayfabTasksManager.h"

using namespace engine;

namespace {

constexpr const char* kProgressKey = "social_friends_progress";
constexpr const char* kCooldownsKey = "social_friends_data";
constexpr size_t kTopScores = 3;

// Keeps the order of the list and copies only pointers, so a change made through the result
// reaches the manager's own records.
SocialManager::Friends those(const SocialManager::Friends& friends, bool (RivalData::*test)() const) {
    SocialManager::Friends chosen;
    std::ranges::copy_if(friends, std::back_inserter(chosen), test);
    return chosen;
}

// An empty `value` would match the first record whose field is empty, so callers that may hold an
// empty id test for that first.
RivalData* firstWith(const SocialManager::Friends& friends, std::string RivalData::*field, const std::string& value) {
    const auto found = std::ranges::find(friends, value, field);
    return found != friends.end() ? *found : nullptr;
}

int64_t timeOf(const FriendTimers& timers, const std::string& id) {
    const auto found = timers.find(id);
    // A friend without an entry gets time 0, the same as one for whom nothing was ever recorded.
    return found != timers.end() ? found->second : 0;
}

/// Not a stable sort: who comes first among equal scores follows from these very exchanges.
void rankByScore(SocialManager::Friends& rivals) {
    // With A 5, B 5 and C 9, the first pass swaps A and C, giving C, B, A. B now precedes A
    // although their scores are equal.
    for (size_t i = 0; i < rivals.size(); ++i) {
        for (size_t j = i + 1; j < rivals.size(); ++j) {
            if (rivals[i]->score < rivals[j]->score) std::swap(rivals[i], rivals[j]);
        }
    }
}

}  // namespace

SocialManager::Friends SocialManager::getAppFriends() const { return friends; }

SocialManager::Friends SocialManager::getAppFriendsAllowedToAsk() const {
    return those(friends, &RivalData::IsAbleToAsk);
}

SocialManager::Friends SocialManager::getAppFriendsAllowedToAskUnlock() const {
    return those(friends, &RivalData::IsAbleToAskUnlock);
}

RivalData* SocialManager::getFriendDataByID(const std::string& facebookId) const {
    return firstWith(friends, &RivalData::facebookId, facebookId);
}

RivalData* SocialManager::GetFriendByFbId(const std::string& facebookId) const {
    // This mutex is not recursive, so code that already holds it, such as `addAppFriendsData`, has
    // to call `getFriendDataByID` instead.
    const std::scoped_lock lock(friendsMutex);
    return facebookId.empty() ? nullptr : getFriendDataByID(facebookId);
}

void SocialManager::fillLevelTopScores(int level, int playerScore, Friends& out) {
    ownData.score = playerScore;
    // The list points at the member itself, so the next call changes the player's score in lists
    // handed out earlier too.
    out = {&ownData};
    if (level >= 1 && isLoggedIn()) {
        for (RivalData* rival : friends) {
            // Levels count from 1 and scores from 0: level 5 reads `scores[4]`, so a friend with
            // only four scores is left out.
            if (std::ssize(rival->scores) < level) continue;
            rival->score = rival->scores[level - 1];
            // Inserting in front keeps the player last before the ranking. With a single friend on
            // the same score nothing is swapped, and the friend stays ahead.
            out.insert(out.begin(), rival);
        }
        rankByScore(out);
    }
    // Pads and cuts alike: a lone player becomes the player and two nulls, while five rivals are
    // cut to the best three.
    out.resize(kTopScores);
}

void SocialManager::showInviteFriends() { java::callVoid(kJavaClass, "inviteFriends"); }

void SocialManager::fillAppFriends(const std::string& json) {
    const std::optional<Json> list = Json::parse(json);
    if (!list) return logError("fillAppFriends parse ERROR!");
    {
        const std::scoped_lock lock(friendsMutex);
        // Only the pointers go. The old records stay in `friendRecords`, and appending to a deque
        // does not move its elements, so inbox messages can still point at their senders.
        friends.clear();
        for (const Json& entry : list->elements()) {
            friendRecords.push_back({.name = entry["first_name"].asString(),
                                     .pictureUrl = entry["picture"]["data"]["url"].asString(),
                                     .facebookId = entry["id"].asString()});
            friends.push_back(&friendRecords.back());
        }
    }
    // The new records hold just a name, a picture and an id, so saved progress and cooldowns are
    // applied to them again.
    ReadLocalFriendsProgress();
    UpdateFriendsTimestamps();
}

void SocialManager::addAppFriendsData(const std::string& json) {
    const std::optional<Json> list = Json::parse(json);
    if (!list) return logError("addAppFriendsData parse ERROR!");

    const std::scoped_lock lock(friendsMutex);
    for (const Json& entry : list->elements()) {
        RivalData* rival = getFriendDataByID(entry["facebookId"].asString());
        if (!rival) continue;
        rival->scores.clear();
        for (const Json& score : entry["levels"].elements()) rival->scores.push_back(score.asInt());
        // An array of three scores gives 3 here and 4 after the increment: the level that follows
        // the last one with a score.
        if (entry["levels"].isArray()) rival->level = static_cast<int>(rival->scores.size());
        ++rival->level;
    }
}

void SocialManager::ReadFriendsDataFromServer() {
    SocialIds ids;
    for (const RivalData* rival : friends) {
        if (!rival->facebookId.empty()) ids.push_back(rival->facebookId);
    }
    cPlayfabTasksManager::Queue<cCmdGetPlayfabIdsFromFacebookIds>(std::move(ids));
}

void SocialManager::OnFriendIdsFound(const playfab::IdLookupResult& found) {
    // Ids left from an earlier lookup are dropped, so no friend is fetched twice.
    friendsToFetch.clear();
    for (RivalData* rival : friends) {
        const auto pair = std::ranges::find_if(found.pairs, [rival](const auto& candidate) {
            return candidate.facebookId == rival->facebookId && !candidate.playFabId.empty();
        });
        // A friend without a match keeps the backend id it had and is not queued for fetching.
        if (rival->facebookId.empty() || pair == found.pairs.end()) continue;
        rival->backendId = pair->playFabId;
        friendsToFetch.push_back(pair->playFabId);
    }
    SaveLocalFriendsProgress();
    CheckNotUpdatedFriendsQueue();
}

void SocialManager::OnFriendScoresRead(const cPlayfabResponse& response) {
    const auto* answer = dynamic_cast<const cGetFriendDataResponse*>(&response);
    const auto* records = std::get_if<playfab::UserDataResult>(&response.result);
    if (answer && !answer->friendId.empty() && records && records->data.contains(BackendRequests::kLevelsKey)) {
        const std::scoped_lock lock(friendsMutex);
        // The list may have been refilled while the request was on its way, so the friend may no
        // longer be found.
        if (RivalData* rival = firstWith(friends, &RivalData::backendId, answer->friendId)) {
            rival->ParseLevelProgress(records->data.at(BackendRequests::kLevelsKey));
        }
    }
    // Runs whatever the answer held, because an answer without usable scores would otherwise stop
    // the queue for the friends behind it.
    CheckNotUpdatedFriendsQueue();
}

// Sends one request at a time; `OnFriendScoresRead` calls this again for the next. With two ids
// queued, the third call finds the queue empty and ends the chain.
void SocialManager::CheckNotUpdatedFriendsQueue() {
    if (friendsToFetch.empty()) return;
    cAsyncCommands::GetInstance()->GetFirendsProgress(friendsToFetch.front());
    // Removed only after the call, since `front()` refers to the element inside the queue.
    friendsToFetch.pop_front();
}

void SocialManager::SaveLocalFriendsProgress() const {
    Json progress = Json::object();
    for (const RivalData* rival : friends) {
        if (rival->facebookId.empty()) continue;
        // Stored as one object keyed by social id, such as {"123": [500, 720]}, with the scores in
        // level order.
        progress.set(rival->facebookId, Json::array({rival->scores.begin(), rival->scores.end()}));
    }
    settings().setString(kProgressKey, progress.dump());
}

void SocialManager::ReadLocalFriendsProgress() {
    // Text that does not parse counts as an empty value, so damaged settings do not stop the list
    // from loading.
    const Json progress = Json::parse(settings().getString(kProgressKey, "{}")).value_or(Json());
    for (RivalData* rival : friends) rival->ParseLevelProgress(progress[rival->facebookId]);
}

std::string SocialManager::SerializeFriendsData() const {
    const std::scoped_lock lock(FriendsDataMutex);
    return cooldowns.ToJson().dump();
}

void SocialManager::DeserializeFriendsData(const std::string& text) {
    const std::scoped_lock lock(FriendsDataMutex);
    cooldowns = FriendCooldowns::FromJson(Json::parse(text).value_or(Json()));
}

void SocialManager::SaveFriendsData() const { settings().setString(kCooldownsKey, SerializeFriendsData()); }

void SocialManager::ReadLocalFriendsData() { DeserializeFriendsData(settings().getString(kCooldownsKey, "{}")); }

void SocialManager::UpdateFriendsTimersFromServer(const FriendCooldowns& received) {
    {
        // The lock has to end with this block: `SaveFriendsData` serializes under the same mutex,
        // which is not recursive, and would block forever.
        const std::scoped_lock lock(FriendsDataMutex);
        cooldowns = received;
    }
    SaveFriendsData();
    UpdateFriendsTimestamps();
}

void SocialManager::UpdateFriendsTimestamps() {
    // The records hold copies of the timers, so this has to run after the friends list or
    // `cooldowns` is replaced. A friend missing from a timer map is reset to 0.
    for (RivalData* rival : friends) {
        rival->lastAskTime = timeOf(cooldowns.askTimers, rival->facebookId);
        rival->lastAskUnlockTime = timeOf(cooldowns.askUnlockTimers, rival->facebookId);
        rival->lastSendTime = timeOf(cooldowns.giftTimers, rival->facebookId);
    }
}
