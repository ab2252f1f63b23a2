#pragma once

#include <filesystem>
#include <string>

namespace backend {

/// The files that games download, by key: a key is a path inside the content folder, and cannot lead out of it.
class Content {
public:
    static constexpr const char* kRoute = "/Content/";

    Content(const std::filesystem::path& folder, std::string serverUrl);

    /// Both refuse a key that names no file.
    std::string urlOf(const std::string& key) const;
    std::string read(const std::string& key) const;

    /// One of the pictures in "portraits/", always the same for a number; empty when there are none.
    std::string portraitUrl(size_t number) const;

private:
    std::filesystem::path fileOf(const std::string& key) const;

    std::filesystem::path folder;
    std::string serverUrl;
};

/// Escapes all but letters, digits and "-._/" for use in an address or a form.
std::string percentEncode(const std::string& text);

}  // namespace backend
