/*
 * Declares one public entry, which takes a function's name and its parameter as text, and private
 * handlers that share a signature: caller and parsed parameter in, JSON out. The three references
 * are not owned, so accounts, storage and mail must outlive this object.
 */
#pragma once

#include "backend/Mail.h"
#include "backend/Options.h"
#include "backend/Storage.h"

namespace backend {

/// The game's own rules on the backend, which the client reaches by name through "ExecuteCloudScript".
class CloudFunctions {
public:
    CloudFunctions(const Options& options, Accounts& accounts, Storage& storage, Mail& mail);

    engine::Json call(const Player& caller, const std::string& name, const std::string& parameter);

private:
    using Json = engine::Json;

    Json loadMyProgress(const Player& caller, const Json& parameter);
    Json saveMyProgress(const Player& caller, const Json& parameter);
    Json saveRawProgress(const Player& caller, const Json& parameter);
    Json readInbox(const Player& caller, const Json& parameter);
    Json getServerTime(const Player& caller, const Json& parameter);
    Json getEvents(const Player& caller, const Json& parameter);
    Json checkABTest(const Player& caller, const Json& parameter);
    Json sendFriendGift(const Player& caller, const Json& parameter);
    Json askHelpFriend(const Player& caller, const Json& parameter);
    Json helpFriend(const Player& caller, const Json& parameter);

    // Tells post which kind of friend message is on its way, so that one body can serve them.
    enum class Errand { Gift, Ask, Help };
    Json post(const Player& caller, const Json& parameter, Errand errand);
    // Returns nothing, so a cooldown that still runs can reach the caller only as an exception.
    void requireCooldownOver(const Profile& sender, const Profile& recipient, int type, int64_t time);

    std::function<int64_t()> now;
    Json config;
    std::filesystem::path eventsFile;
    Accounts& accounts;
    Storage& storage;
    Mail& mail;
};

}  // namespace backend
