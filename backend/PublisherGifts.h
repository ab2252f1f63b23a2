#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/Database.h"
#include "engine/files/Json.h"

namespace backend {

/// The publisher's gifts to players (presents, compensations, and deductions with a negative amount), which a game
/// lists and then takes. A gift is listed until it is taken, and taken once, by one pack: the pack that took it is
/// confirmed again, so that a game whose confirmation was lost can ask once more, and any other is not.
class PublisherGifts {
public:
    explicit PublisherGifts(Database& database);

    /// The new gift's id.
    int64_t grant(const std::string& player, const std::string& type, int64_t amount, const std::string& title,
                  const std::string& message);
    /// [{"GID", "Type", "Amount", "Title", "Msg"}] of the gifts not taken yet, oldest first.
    engine::Json list(const std::string& player);
    /// The answer to a pack of gift ids, which its key names: {"STAT": "1", "DATA": [{"GID", "Type", "Amount"}]}
    /// with the gifts that this pack takes now or took before, or {"STAT": "0"}, changing nothing, when any id names
    /// no gift of this player. Gifts that another pack (or one without a key) took are left out.
    engine::Json take(const std::string& player, const std::vector<int64_t>& gids, const std::string& pack);

private:
    Database& database;
};

/// What the game sends as "secret_key": the MD5 digest of the secret followed by the user id.
std::string publisherKey(const std::string& secret, const std::string& userId);
/// The ids of a "gid" value such as "7,9"; nothing when it is not such a list.
std::optional<std::vector<int64_t>> parseGiftIds(const std::string& text);

}  // namespace backend
