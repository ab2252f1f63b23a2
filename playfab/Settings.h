#pragma once

#include <chrono>
#include <string>

namespace playfab {

/// Where the backend is and who we are to it. Each value starts from the environment variable named beside it.
struct Settings {
    std::string baseUrl;                ///< VELMORA_BACKEND_URL, without a trailing slash
    std::string titleId;                ///< VELMORA_TITLE_ID
    std::string developerSecretKey;     ///< VELMORA_DEVELOPER_KEY; none by default
    std::chrono::milliseconds timeout;  ///< VELMORA_BACKEND_TIMEOUT_MS, for each request

    static Settings& current();
};

}  // namespace playfab
