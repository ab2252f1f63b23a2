/*
 * Keeps each player's key-value records and saves in three SQLite tables. A save arrives as
 * numbered chunks among the user data; `joinChunks` puts their text together, `mergeSave` splits a
 * save's text into parts and an overview, and `loadSave` builds one object from them again. Some
 * limits are checked only after writing, so callers must hold a transaction that rolls back when a
 * method throws.
 */
#include "backend/Storage.h"

#include "backend/Refusal.h"

namespace backend {
namespace {

using engine::Json;

constexpr const char* kChunkKeyPrefix = "RAW_SAVE_FIELD_";
// With values of at most 50000 bytes, 64 chunks allow a save of 3200000 bytes. They take up to 64
// of a player's 128 records.
constexpr int kMaxChunks = 64;
constexpr int64_t kMaxRecords = 128;
constexpr int64_t kMaxParts = 64;
constexpr size_t kMaxKeyBytes = 100;
constexpr size_t kMaxValueBytes = 50000;

// Throws a plain runtime_error and not a `Refusal`, since the request is not at fault; over HTTP
// it becomes a logged 500.
Json parseStored(const std::string& text) {
    if (auto value = Json::parse(text)) return std::move(*value);
    throw std::runtime_error("a stored save is damaged");
}

}  // namespace

Storage::Storage(Database& database) : database(database) {
    // The primary keys are what makes each REPLACE below overwrite a row instead of adding a
    // second one.
    database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS user_data (player BLOB, key BLOB, value BLOB, public INTEGER, PRIMARY KEY (player, key));
        CREATE TABLE IF NOT EXISTS save_parts (player BLOB, name BLOB, json BLOB, PRIMARY KEY (player, name));
        CREATE TABLE IF NOT EXISTS save_overviews (player BLOB PRIMARY KEY, json BLOB);
    )");
}

void Storage::writeUserData(const Player& owner, const std::string& key, const std::string& value, bool isPublic) {
    require(!key.empty() && key.size() <= kMaxKeyBytes, "a key has 1 to 100 bytes");
    require(value.size() <= kMaxValueBytes, "a value has at most 50000 bytes");
    database.run("REPLACE INTO user_data VALUES (?, ?, ?, ?)", {owner.id, key, value, int64_t{isPublic}});
    // Counting after the write spares telling a new key from a replaced one: overwriting at 128
    // records passes, while a 129th is refused and rolled back.
    require(database.run("SELECT count(*) FROM user_data WHERE player = ?", {owner.id})[0].integer(0) <= kMaxRecords,
            "too many keys");
}

// Returns nothing both for a missing record and for another player's private one.
std::optional<std::string> Storage::readUserData(const Player& reader, const std::string& ownerId,
                                                 const std::string& key) {
    const auto rows =
        database.run("SELECT value FROM user_data WHERE player = ? AND key = ? AND (public OR player = ?)",
                     {ownerId, key, reader.id});
    if (rows.empty()) return std::nullopt;
    return rows[0].text(0);
}

// Chunks are numbered from 1 and joined in that order as bare text, so a cut may fall anywhere. A
// count of 3 ignores a fourth chunk left from a longer save.
std::string Storage::joinChunks(const Player& player, int count) {
    require(count >= 1 && count <= kMaxChunks, "a save has 1 to 64 chunks");
    std::string text;
    for (int number = 1; number <= count; ++number) {
        const std::string key = kChunkKeyPrefix + std::to_string(number);
        const auto chunk = readUserData(player, player.id, key);
        require(chunk.has_value(), key + " has not been uploaded");
        text += *chunk;
    }
    return text;
}

// Parts are merged by name: with A and B stored, a save holding B and C leaves A, replaces B and
// adds C. The limit of 64 counts the stored parts too. The overview is replaced whole.
void Storage::mergeSave(const Player& player, const std::string& text) {
    const Json save = Json::parse(text).value_or(Json());
    require(save["GlobalProgress"].isObject() && save["SaveOverview"].isObject(),
            "a save is a JSON object with the objects GlobalProgress and SaveOverview");

    for (const auto& [name, part] : save["GlobalProgress"].members()) {
        database.run("REPLACE INTO save_parts VALUES (?, ?, ?)", {player.id, name, part.dump()});
    }
    require(database.run("SELECT count(*) FROM save_parts WHERE player = ?", {player.id})[0].integer(0) <= kMaxParts,
            "too many parts");
    database.run("REPLACE INTO save_overviews VALUES (?, ?)", {player.id, save["SaveOverview"].dump()});
}

// A player without a save gets two empty objects, not an error.
Json Storage::loadSave(const Player& player) {
    Json progress = Json::object();
    for (const auto& row : database.run("SELECT name, json FROM save_parts WHERE player = ?", {player.id})) {
        progress.set(row.text(0), parseStored(row.text(1)));
    }
    const auto overviews = database.run("SELECT json FROM save_overviews WHERE player = ?", {player.id});
    return Json::object({{"overview", overviews.empty() ? Json::object() : parseStored(overviews[0].text(0))},
                         {"progress", std::move(progress)}});
}

}  // namespace backend
