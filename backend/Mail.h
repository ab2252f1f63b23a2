#pragma once

#include "backend/Accounts.h"
#include "engine/files/Json.h"

namespace backend {

/// Gifts and requests between profiles, when each profile last sent which to whom, and the requests that still wait
/// for their help.
class Mail {
public:
    enum ItemType { Life = 0, Unlock = 1, AskLife = 2, AskUnlock = 3 };

    explicit Mail(Database& database);

    void deliver(const Profile& sender, const Profile& recipient, int itemType, int64_t now);
    void startCooldown(const Profile& sender, const Profile& recipient, int itemType, int64_t now);
    /// When the sender last sent the recipient this kind of message, if ever. Both gifts count as one kind.
    std::optional<int64_t> lastSent(const Profile& sender, const Profile& recipient, int itemType);

    /// A request waits for one help of its kind, and a later request of the same kind takes its place.
    void awaitHelp(const Profile& asker, const Profile& helper, int askType);
    /// Whether the help answers a request that was waiting; the request is then answered.
    bool answerRequest(const Profile& helper, const Profile& asker, int helpType);

    /// A game throws away what comes from somebody who is not in its friends list. So mail from a profile waits until
    /// the recipient has been given a list that names it.
    void introduce(const Profile& profile, const std::vector<Profile>& friends);

    /// Hands out, once, what is waiting, together with the profile's cooldowns.
    engine::Json readInbox(int64_t profile);

private:
    engine::Json cooldowns(int64_t profile, ItemType kind);

    Database& database;
};

}  // namespace backend
