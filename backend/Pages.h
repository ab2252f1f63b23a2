#pragma once

#include <optional>
#include <string>

namespace backend {

/// The publisher's web pages that the game opens in a browser: the legal notice of purchases, and the terms of service
/// and privacy policy in Korean and in English. Each is a small page of its own.
class Pages {
public:
    /// The route that serves them, with the language and the page as its two captures.
    static constexpr const char* kRoute = R"(/zrq/(kr|en)/(instantpurchase|terms|privacy)\.php)";

    /// The page as HTML, or nothing for a page that does not exist in that language.
    static std::optional<std::string> find(const std::string& language, const std::string& page);
};

}  // namespace backend
