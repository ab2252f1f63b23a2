/*
 * Stores gifts in one table and hands them out in packs. A gift starts untaken, appears in list,
 * and is marked by take with the key of the pack that claimed it; that key later tells a repeated
 * request from a new one. The two free functions handle what a request carries: its key and its
 * list of ids.
 */
#include "backend/PublisherGifts.h"

#include <charconv>

#include "engine/net/Md5.h"

namespace backend {

using engine::Json;

namespace {

constexpr size_t kMaxIds = 500;
constexpr size_t kMaxPackKey = 64;

}  // namespace

PublisherGifts::PublisherGifts(Database& database) : database(database) {
    database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS publisher_gifts (gid INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT, type TEXT,
                                                    amount INTEGER, title TEXT, message TEXT,
                                                    taken INTEGER DEFAULT 0);
    )");
    // The pack that took a gift: only that pack is confirmed again. Gifts taken before packs had keys have none.
    if (database.run("SELECT 1 FROM pragma_table_info('publisher_gifts') WHERE name = 'pack'").empty()) {
        // SQLite cannot add a column "if not exists", hence the look at the table's columns first.
        // A NOT NULL column added to existing rows needs a default.
        database.executeScript("ALTER TABLE publisher_gifts ADD COLUMN pack TEXT NOT NULL DEFAULT '';");
    }
}

int64_t PublisherGifts::grant(const std::string& player, const std::string& type, int64_t amount,
                              const std::string& title, const std::string& message) {
    database.run("INSERT INTO publisher_gifts (player, type, amount, title, message) VALUES (?, ?, ?, ?, ?)",
                 {player, type, amount, title, message});
    // The gid is the table's rowid, and SQLite remembers the last one per connection, so no other
    // insert may come between these two statements.
    return database.run("SELECT last_insert_rowid()").at(0).integer(0);
}

Json PublisherGifts::list(const std::string& player) {
    Json gifts = Json::array();
    for (const auto& row :
         database.run("SELECT gid, type, amount, title, message FROM publisher_gifts WHERE player = ? AND taken = 0 "
                      "ORDER BY gid",
                      {player})) {
        gifts.push(Json::object({{"GID", row.integer(0)},
                                 {"Type", row.text(1)},
                                 {"Amount", row.integer(2)},
                                 {"Title", row.text(3)},
                                 {"Msg", row.text(4)}}));
    }
    return gifts;
}

Json PublisherGifts::take(const std::string& player, const std::vector<int64_t>& gids, const std::string& pack) {
    const Json refused = Json::object({{"STAT", "0"}});
    if (pack.size() > kMaxPackKey) return refused;
    std::vector<Database::Row> rows;
    for (const int64_t gid : gids) {
        // The first pass only reads, so an unknown id, or one of another player, refuses the pack
        // before any gift is marked.
        auto row = database.run(
            "SELECT gid, type, amount, taken, pack FROM publisher_gifts WHERE gid = ? AND player = ?", {gid, player});
        if (row.empty()) return refused;
        rows.push_back(std::move(row.front()));
    }
    Json confirmed = Json::array();
    for (const Database::Row& row : rows) {
        // If pack "a" took gift 7, "a" gets it confirmed again without an update, while "b" has it
        // skipped. An empty key never counts as a repeat.
        const bool again = row.integer(3) != 0 && !pack.empty() && row.text(4) == pack;
        if (row.integer(3) != 0 && !again) continue;
        if (!again)
            database.run("UPDATE publisher_gifts SET taken = 1, pack = ? WHERE gid = ?", {pack, row.integer(0)});
        confirmed.push(Json::object({{"GID", row.integer(0)}, {"Type", row.text(1)}, {"Amount", row.integer(2)}}));
    }
    return Json::object({{"STAT", "1"}, {"DATA", confirmed}});
}

std::string publisherKey(const std::string& secret, const std::string& userId) {
    // There is no separator, so both sides must join the two in this order.
    return engine::md5Hex(secret + userId);
}

std::optional<std::vector<int64_t>> parseGiftIds(const std::string& text) {
    std::vector<int64_t> ids;
    const char* at = text.data();
    const char* end = at + text.size();
    // For "7,9" the first round reads 7 and steps over the comma, and the second reads 9 and
    // returns at the end. An empty text, a trailing comma or more than 500 ids leaves the loop and
    // gives nothing.
    while (at < end && ids.size() < kMaxIds) {
        int64_t id = 0;
        const auto [next, error] = std::from_chars(at, end, id);
        // from_chars accepts a minus sign, hence the test for positive ids; a number too large for
        // 64 bits is reported as an error.
        if (error != std::errc() || id <= 0) return std::nullopt;
        ids.push_back(id);
        if (next == end) return ids;
        if (*next != ',') return std::nullopt;
        at = next + 1;
    }
    return std::nullopt;
}

}  // namespace backend
