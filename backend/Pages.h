#pragma once

#include <optional>
#include <string>

namespace backend {

/// The publisher's web pages that the game opens in a browser: the legal notice of purchases, and the terms of service
/// and privacy policy in Korean and in English. Each is a small page of its own. Beside them stands the game's page in
/// the store, where the rating prompt sends the player.
class Pages {
public:
    /// The route that serves them, with the language and the page as its two captures.
    static constexpr const char* kRoute = R"(/zrq/(kr|en)/(instantpurchase|terms|privacy)\.php)";
    static constexpr const char* kStoreRoute = "/store";

    /// The page as HTML, or nothing for a page that does not exist in that language.
    static std::optional<std::string> find(const std::string& language, const std::string& page);
    /// The store page, in both languages.
    static std::string store();
};

}  // namespace backend
