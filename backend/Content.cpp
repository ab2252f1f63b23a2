/*
 * Turns content keys into addresses and bytes. Both urlOf and read go through fileOf, which
 * resolves a key to a real file inside the folder or refuses it, and portraitUrl feeds its pick
 * through urlOf as well.
 */
#include "backend/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "backend/Refusal.h"
#include "engine/core/Text.h"

namespace backend {

namespace fs = std::filesystem;

// The folder is stored resolved because fileOf compares it, name by name, with fully resolved
// paths.
Content::Content(const fs::path& folder, std::string serverUrl)
    : folder(fs::weakly_canonical(fs::absolute(folder))), serverUrl(std::move(serverUrl)) {}

std::string Content::urlOf(const std::string& key) const {
    return serverUrl + kRoute + percentEncode(fileOf(key).lexically_relative(folder));
}

std::string Content::read(const std::string& key) const {
    std::ifstream file(fileOf(key), std::ios::binary);
    if (!file) throw std::runtime_error("a content file cannot be read");
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::string Content::portraitUrl(size_t number) const {
    std::vector<fs::path> portraits;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(folder / "portraits", none)) portraits.push_back(entry.path());
    if (portraits.empty()) return {};
    std::ranges::sort(portraits);
    // A directory lists its entries in no set order, so the sort above makes the number's pick
    // repeatable: with three portraits, 7 gives 7 % 3 = 1, the second.
    return urlOf(portraits[number % portraits.size()].lexically_relative(folder));
}

fs::path Content::fileOf(const std::string& key) const {
    // Resolving first also catches links that point outside.
    std::error_code error;
    const fs::path file = fs::canonical(folder / key, error);
    const fs::path inside = file.lexically_relative(folder);
    // A path outside the folder comes out starting with "..", and the folder itself is no regular
    // file.
    require(!error && !inside.empty() && *inside.begin() != ".." && fs::is_regular_file(file, error),
            "there is no such content", Refusal::NotFound);
    return file;
}

std::string percentEncode(const std::string& text) {
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._/";
    std::string encoded;
    for (const char c : text) {
        if (kPlain.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // Works byte by byte, so a space becomes "%20"; the cast keeps bytes above 127 from
            // turning negative.
            encoded += engine::format("%%%02X", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

}  // namespace backend
