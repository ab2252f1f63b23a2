#include "backend/PublisherGifts.h"

#include <charconv>

#include "engine/net/Md5.h"

namespace backend {

using engine::Json;

namespace {

constexpr size_t kMaxIds = 500;

}  // namespace

PublisherGifts::PublisherGifts(Database& database) : database(database) {
    database.executeScript(R"(
        CREATE TABLE IF NOT EXISTS publisher_gifts (gid INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT, type TEXT,
                                                    amount INTEGER, title TEXT, message TEXT,
                                                    taken INTEGER DEFAULT 0);
    )");
}

int64_t PublisherGifts::grant(const std::string& player, const std::string& type, int64_t amount,
                              const std::string& title, const std::string& message) {
    database.run("INSERT INTO publisher_gifts (player, type, amount, title, message) VALUES (?, ?, ?, ?, ?)",
                 {player, type, amount, title, message});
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

bool PublisherGifts::take(const std::string& player, const std::vector<int64_t>& gids) {
    for (const int64_t gid : gids) {
        if (database.run("SELECT 1 FROM publisher_gifts WHERE gid = ? AND player = ?", {gid, player}).empty()) {
            return false;
        }
    }
    for (const int64_t gid : gids) database.run("UPDATE publisher_gifts SET taken = 1 WHERE gid = ?", {gid});
    return true;
}

std::string publisherKey(const std::string& secret, const std::string& userId) {
    return engine::md5Hex(secret + userId);
}

std::optional<std::vector<int64_t>> parseGiftIds(const std::string& text) {
    std::vector<int64_t> ids;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end && ids.size() < kMaxIds) {
        int64_t id = 0;
        const auto [next, error] = std::from_chars(at, end, id);
        if (error != std::errc() || id <= 0) return std::nullopt;
        ids.push_back(id);
        if (next == end) return ids;
        if (*next != ',') return std::nullopt;
        at = next + 1;
    }
    return std::nullopt;
}

}  // namespace backend
