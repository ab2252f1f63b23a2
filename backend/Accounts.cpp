/*
 * Keeps profiles, players and their secrets in the database and finds each from what a client
 * presents. A login text, made from a device or a profile, leads to one player; a token leads to a
 * profile and a ticket to a player. Both kinds of secret share one table and go through issue(),
 * which hands out the plain text once and stores its digest. Lookups digest the presented secret
 * again and compare, so digest() must give the same text for the same input for as long as the
 * database lives.
 */
#include "backend/Accounts.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

#include "backend/Refusal.h"
#include "engine/core/Text.h"

namespace backend {
namespace {

constexpr int64_t kSocialIdBase = 100000;
// Sixteen hex digits carry 64 bits of the login's digest.
constexpr size_t kPlayerIdDigits = 16;
constexpr size_t kMaxNameBytes = 64;
// Every start of a game logs in anew; only so many of an owner's latest secrets stay valid. A secret is held by one
// running game, and an account runs on a few devices at most.
constexpr int64_t kSecretsKept = 16;

using Bytes = std::array<unsigned char, 32>;

std::string toHex(const Bytes& bytes) {
    // Two uppercase digits a byte, so 32 bytes give 64 characters. Stored digests are compared as
    // text: a change of case or width here would orphan every stored secret and device login.
    std::string text;
    for (const unsigned char byte : bytes) text += engine::format("%02X", byte);
    return text;
}

std::string digest(const std::string& text) {
    Bytes bytes{};
    EVP_Digest(text.data(), text.size(), bytes.data(), nullptr, EVP_sha256(), nullptr);
    return toHex(bytes);
}

std::string randomSecret() {
    Bytes bytes{};
    // OpenSSL reports success as 1. Without this check a failure would hand out the hex of the
    // zeroed buffer, the same secret for everybody.
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random numbers");
    return toHex(bytes);
}

// Columns are read by position: a query for a profile must select number, name, and one for a
// player id, profile.
Profile toProfile(const Database::Row& row) { return {row.integer(0), row.text(1)}; }
Player toPlayer(const Database::Row& row) { return {row.text(0), row.integer(1)}; }
// The word in front keeps profile logins apart from those that begin with "device". Number 7 gives
// "profile 100007".
std::string loginOf(const Profile& profile) { return "profile " + profile.socialId(); }

}  // namespace

std::string Profile::socialId() const { return std::to_string(kSocialIdBase + number); }

Accounts::Accounts(Database& database) : database(database) {
    // Safe to repeat at each start, as existing tables stay. The owner column has no type because
    // it holds a profile's number for a token and a player's id for a ticket.
    database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS profiles (number INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE);
        CREATE TABLE IF NOT EXISTS players (id BLOB PRIMARY KEY, login BLOB NOT NULL UNIQUE, profile INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS secrets (digest BLOB NOT NULL UNIQUE, kind INTEGER NOT NULL, owner NOT NULL);
        CREATE INDEX IF NOT EXISTS secrets_of_owner ON secrets (kind, owner);
    )");
}

Profile Accounts::profileNamed(const std::string& name) {
    require(!name.empty() && name.size() <= kMaxNameBytes, "a profile's name has 1 to 64 bytes");
    // A known name hits the UNIQUE constraint and is ignored, so the query below finds exactly one
    // row for new and old names alike.
    database.run("INSERT OR IGNORE INTO profiles (name) VALUES (?)", {name});
    return toProfile(database.run("SELECT number, name FROM profiles WHERE name = ?", {name}).at(0));
}

std::string Accounts::issueToken(const Profile& profile) { return issue(Token, profile.number); }

Profile Accounts::profileOfToken(const std::string& token) {
    // The kind is matched along with the digest, so a session ticket does not pass as an access
    // token.
    const auto rows =
        database.run("SELECT number, name FROM profiles JOIN secrets ON owner = number WHERE kind = ? AND digest = ?",
                     {Token, digest(token)});
    require(!rows.empty(), "the access token is not valid", Refusal::Unauthorized);
    return toProfile(rows[0]);
}

std::optional<Profile> Accounts::findProfile(const std::string& socialId) {
    // The ids are compared as digits, not as numbers: "100007" finds profile 7, while "0100007"
    // finds nothing. The sum is worked out for each row, so this reads the whole table.
    const auto rows =
        database.run("SELECT number, name FROM profiles WHERE CAST(number + ? AS BLOB) = ?", {kSocialIdBase, socialId});
    if (rows.empty()) return std::nullopt;
    return toProfile(rows[0]);
}

std::vector<Profile> Accounts::friendsOf(const Profile& profile) {
    std::vector<Profile> friends;
    for (const auto& row :
         database.run("SELECT number, name FROM profiles WHERE number != ? ORDER BY number", {profile.number})) {
        friends.push_back(toProfile(row));
    }
    return friends;
}

Player Accounts::playerOfDevice(const std::string& installationId, bool create) {
    return playerOfLogin("device " + digest(installationId), 0, create);
}

Player Accounts::playerOfProfile(const Profile& profile, bool create) {
    return playerOfLogin(loginOf(profile), profile.number, create);
}

std::optional<Player> Accounts::findPlayer(const Profile& profile) { return findPlayer(loginOf(profile)); }

// Unlike profileNamed, an unknown name creates nothing.
std::optional<Player> Accounts::findPlayerNamed(const std::string& name) {
    const auto rows = database.run("SELECT number, name FROM profiles WHERE name = ?", {name});
    if (rows.empty()) return std::nullopt;
    return findPlayer(toProfile(rows[0]));
}

std::optional<Player> Accounts::findPlayer(const std::string& login) {
    const auto rows = database.run("SELECT id, profile FROM players WHERE login = ?", {login});
    if (rows.empty()) return std::nullopt;
    return toPlayer(rows[0]);
}

Player Accounts::playerOfLogin(const std::string& login, int64_t profile, bool create) {
    if (const auto known = findPlayer(login)) return *known;
    require(create, "there is no such account", Refusal::NotFound);

    // The id follows from the login alone, so the same login gets the same id even in a new
    // database.
    const Player player{digest(login).substr(0, kPlayerIdDigits), profile};
    database.run("INSERT INTO players VALUES (?, ?, ?)", {player.id, login, profile});
    return player;
}

std::string Accounts::issueTicket(const Player& player) { return issue(Ticket, player.id); }

Player Accounts::playerOfTicket(const std::string& ticket) {
    const auto rows =
        database.run("SELECT id, profile FROM players JOIN secrets ON owner = id WHERE kind = ? AND digest = ?",
                     {Ticket, digest(ticket)});
    require(!rows.empty(), "the session ticket is not valid", Refusal::Unauthorized);
    return toPlayer(rows[0]);
}

std::string Accounts::issue(Secret kind, const Database::Value& owner) {
    const std::string secret = randomSecret();
    database.run("INSERT INTO secrets VALUES (?, ?, ?)", {digest(secret), kind, owner});
    // Sorted newest first, the rows after the first 16 go; LIMIT -1 means no limit and is there
    // because SQLite takes OFFSET only with LIMIT. An owner's 17th secret thus removes the oldest.
    // The row just inserted stays, so this deletion never frees the highest rowid and rowid order
    // remains the order of issue.
    database.run(
        "DELETE FROM secrets WHERE rowid IN "
        "(SELECT rowid FROM secrets WHERE kind = ? AND owner = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
        {kind, owner, kSecretsKept});
    return secret;
}

}  // namespace backend
