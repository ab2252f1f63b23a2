/*
 * Keeps mail, cooldowns, introductions and waiting requests in four tables. Delivering a message,
 * starting its cooldown and recording a request are separate steps, which the caller combines. An
 * inbox is emptied as it is read, but only of senders up to the mark that introduce has stored for
 * the recipient.
 */
#include "backend/Mail.h"

namespace backend {
namespace {

using engine::Json;

// An inbox shows only its latest messages, so older ones need not be kept.
constexpr int64_t kMaxWaiting = 200;

std::string socialIdOf(int64_t profile) { return Profile{profile}.socialId(); }

// Folds the two gifts into one kind, so an Unlock sent now also counts as the last Life sent. The
// two requests keep kinds of their own.
int64_t cooldownKind(int itemType) { return itemType == Mail::Unlock ? Mail::Life : itemType; }

// Unlock help answers AskUnlock; any other type is taken as an answer to AskLife.
int64_t askAnsweredBy(int helpType) { return helpType == Mail::Unlock ? Mail::AskUnlock : Mail::AskLife; }

}  // namespace

Mail::Mail(Database& database) : database(database) {
    database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS mail (recipient INTEGER, sender INTEGER, type INTEGER, time INTEGER);
        CREATE TABLE IF NOT EXISTS cooldowns (sender INTEGER, recipient INTEGER, kind INTEGER, time INTEGER,
                                              PRIMARY KEY (sender, recipient, kind));
        CREATE TABLE IF NOT EXISTS introduced (profile INTEGER PRIMARY KEY, newest_friend INTEGER);
        CREATE TABLE IF NOT EXISTS requests (asker INTEGER, helper INTEGER, kind INTEGER,
                                             PRIMARY KEY (asker, helper, kind));
    )");
}

void Mail::deliver(const Profile& sender, const Profile& recipient, int itemType, int64_t now) {
    database.run("INSERT INTO mail VALUES (?, ?, ?, ?)", {recipient.number, sender.number, itemType, now});
    // LIMIT -1 means no limit, and the offset skips the newest 200 rows. With 201 messages
    // waiting, just the oldest goes. New rows get the highest rowid, so its order is the order of
    // delivery.
    database.run(
        "DELETE FROM mail WHERE rowid IN "
        "(SELECT rowid FROM mail WHERE recipient = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
        {recipient.number, kMaxWaiting});
}

void Mail::startCooldown(const Profile& sender, const Profile& recipient, int itemType, int64_t now) {
    // The primary key allows one row per sender, recipient and kind, so sending again overwrites
    // the old time.
    database.run("REPLACE INTO cooldowns VALUES (?, ?, ?, ?)",
                 {sender.number, recipient.number, cooldownKind(itemType), now});
}

std::optional<int64_t> Mail::lastSent(const Profile& sender, const Profile& recipient, int itemType) {
    const auto rows = database.run("SELECT time FROM cooldowns WHERE sender = ? AND recipient = ? AND kind = ?",
                                   {sender.number, recipient.number, cooldownKind(itemType)});
    if (rows.empty()) return std::nullopt;
    return rows.front().integer(0);
}

void Mail::awaitHelp(const Profile& asker, const Profile& helper, int askType) {
    database.run("REPLACE INTO requests VALUES (?, ?, ?)", {asker.number, helper.number, int64_t{askType}});
}

bool Mail::answerRequest(const Profile& helper, const Profile& asker, int helpType) {
    // Deleting and testing in one statement lets a request be answered once: a second help finds
    // no row and gets false.
    return !database
                .run("DELETE FROM requests WHERE asker = ? AND helper = ? AND kind = ? RETURNING asker",
                     {asker.number, helper.number, askAnsweredBy(helpType)})
                .empty();
}

void Mail::introduce(const Profile& profile, const std::vector<Profile>& friends) {
    // The last friend's number becomes the mark, so the list must end with the highest number. If
    // it ends with 12, mail from 9 and 12 is handed out and mail from 15 waits. An empty list
    // leaves an earlier mark in place.
    if (!friends.empty())
        database.run("REPLACE INTO introduced VALUES (?, ?)", {profile.number, friends.back().number});
}

Json Mail::readInbox(int64_t profile) {
    Json gifts = Json::array();
    // A profile that was never introduced has no mark; the comparison then yields NULL, and its
    // mail stays.
    for (const auto& row : database.run("DELETE FROM mail WHERE recipient = ?1 AND sender <= "
                                        "(SELECT newest_friend FROM introduced WHERE profile = ?1) "
                                        "RETURNING sender, type, time",
                                        {profile})) {
        gifts.push(Json::object(
            {{"sender", socialIdOf(row.integer(0))}, {"itemType", row.integer(1)}, {"receivedTime", row.integer(2)}}));
    }
    return Json::object({{"gifts", std::move(gifts)},
                         {"gift_timers", cooldowns(profile, Life)},
                         {"ask_timers", cooldowns(profile, AskLife)},
                         {"ask_timers_unlock", cooldowns(profile, AskUnlock)}});
}

Json Mail::cooldowns(int64_t profile, ItemType kind) {
    Json times = Json::object();
    for (const auto& row : database.run("SELECT recipient, time FROM cooldowns WHERE sender = ? AND kind = ?",
                                        {profile, int64_t{kind}})) {
        times.set(socialIdOf(row.integer(0)), row.integer(1));
    }
    return times;
}

}  // namespace backend
