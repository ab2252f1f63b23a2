/*
 * Keeps the settings as texts in a map in memory and mirrors them to one SQLite table. `open`
 * fills the map from the table, the typed getters parse the texts on demand, and the setters
 * update the map and note the key in `changed`. `flush` then looks up the noted keys: one still in
 * the map is written, one gone from it is deleted. Without a database, reading and changing work
 * the same and nothing is stored.
 */
#include "engine/files/Settings.h"

#include <sqlite3.h>

#include <charconv>

#include "engine/core/Environment.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// The whole text must be the number: "12" gives 12, while "12px", a missing key's empty text and a
// number out of range give the fallback.
template <class Number>
Number parseWhole(const std::string& text, Number fallback) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : fallback;
}

// Moves the log files along with the database, since they belong to it by name and must not be
// picked up by the new database at the old path. The connection has to be closed first. A taken
// name gets `+` until it is free.
void setAside(const std::string& path) {
    std::string aside = path + ".damaged-" + std::to_string(Environment::get().now());
    while (files().isFileExist(aside)) aside += '+';
    for (const char* suffix : {"", "-wal", "-shm"}) files().renameFile(path + suffix, aside + suffix);
    logError("the stored settings are damaged and were set aside as %s", aside.c_str());
}

}  // namespace

class Settings::Database {
public:
    explicit Database(const std::string& path) { sqlite3_open(path.c_str(), &handle); }
    ~Database() { sqlite3_close(handle); }
    Database(const Database&) = delete;

    const char* lastError() const { return sqlite3_errmsg(handle); }

    /// Nothing when the file cannot be used; `isDamaged` then tells whether its content is to blame.
    std::optional<Values> load() {
        // The write-ahead log survives a killed process without a wait for the disk in every frame.
        if (!run("PRAGMA journal_mode = WAL") || !run("PRAGMA synchronous = NORMAL") ||
            !run("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
            return {};
        }
        Values loaded;
        const auto keep = [&](sqlite3_stmt* row) { loaded[column(row, 0)] = column(row, 1); };
        // A file that can be read but not written leaves `status` at SQLITE_DONE, so it is
        // unusable without counting as damaged, and `open` leaves it in place.
        if (!run("SELECT key, value FROM settings", {}, keep) || sqlite3_db_readonly(handle, "main") != 0) return {};
        return loaded;
    }

    bool isDamaged() const { return status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR; }

    bool run(const char* sql, std::initializer_list<std::string_view> parameters = {},
             const std::function<void(sqlite3_stmt*)>& onRow = {}) {
        sqlite3_stmt* statement = nullptr;
        status = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
        if (status != SQLITE_OK) return false;
        int index = 0;
        for (const std::string_view text : parameters) {
            // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so they must stay
            // alive until the statement is finalized. Parameters count from 1.
            sqlite3_bind_text64(statement, ++index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            if (onRow) onRow(statement);
        }
        sqlite3_finalize(statement);
        return status == SQLITE_DONE;
    }

private:
    static std::string column(sqlite3_stmt* row, int index) {
        // The pointer may be null for an empty value. Taking the byte count keeps a text with a
        // zero byte inside whole.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, index));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(row, index))) : std::string();
    }

    sqlite3* handle = nullptr;
    int status = SQLITE_OK;
};

// Defined here, where `Database` is complete, as the unique pointer needs that to destroy it.
Settings::Settings() = default;
Settings::~Settings() = default;

bool Settings::open(const std::string& path) {
    database = std::make_unique<Database>(path);
    auto loaded = database->load();
    if (!loaded && database->isDamaged()) {
        database.reset();
        setAside(path);
        database = std::make_unique<Database>(path);
        loaded = database->load();
    }
    if (!loaded) {
        database.reset();
        return false;
    }
    values = std::move(*loaded);
    changed.clear();
    return true;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? std::string(fallback) : found->second;
}

int64_t Settings::getInt(std::string_view key, int64_t fallback) const { return parseWhole(getString(key), fallback); }
double Settings::getDouble(std::string_view key, double fallback) const { return parseWhole(getString(key), fallback); }

bool Settings::getBool(std::string_view key, bool fallback) const {
    // Any text but the two words gives the fallback: "1" reads as true with a fallback of true,
    // and as false otherwise.
    const std::string text = getString(key);
    return text == "true" || (fallback && text != "false");
}

void Settings::setString(std::string_view key, std::string_view value) {
    // `added` matters for a new key with an empty value: its fresh entry already equals the value,
    // yet must still be stored.
    const auto [entry, added] = values.try_emplace(std::string(key));
    if (!added && entry->second == value) return;
    entry->second = value;
    changed.emplace(key);
}

void Settings::setInt(std::string_view key, int64_t value) { setString(key, std::to_string(value)); }
// Seventeen significant digits bring back the same double: 0.1 is stored as 0.10000000000000001.
void Settings::setDouble(std::string_view key, double value) { setString(key, format("%.17g", value)); }

void Settings::erase(std::string_view key) {
    if (values.erase(std::string(key)) > 0) changed.emplace(key);
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> names;
    for (const auto& entry : values) names.push_back(entry.first);
    return names;
}

bool Settings::flush() {
    if (changed.empty() || !database) return true;
    const auto store = [&](const std::string& key) {
        const auto found = values.find(key);
        if (found == values.end()) return database->run("DELETE FROM settings WHERE key = ?", {key});
        return database->run("INSERT OR REPLACE INTO settings VALUES (?, ?)", {key, found->second});
    };
    if (database->run("BEGIN IMMEDIATE") && std::ranges::all_of(changed, store) && database->run("COMMIT")) {
        changed.clear();
        failing = false;
        return true;
    }
    // Logged before the rollback, which would replace the error text, and just once for a run of
    // failures. `changed` stays as it was, so the next call tries all of it again.
    if (!std::exchange(failing, true)) logError("cannot store the settings, will retry: %s", database->lastError());
    database->run("ROLLBACK");
    return false;
}

Settings& settings() { return immortal<Settings>(); }

}  // namespace engine
