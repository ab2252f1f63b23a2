/*
 * Builds the backend configuration from service settings the first time it is asked for and keeps
 * it for the rest of the process, so whatever a caller changes through the returned reference is
 * seen by later callers.
 */
#include "playfab/Settings.h"

#include "engine/net/ServiceSetting.h"

#include <cstdlib>

namespace playfab {
namespace {

constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:8642";
constexpr const char* kDefaultTitleId = "7E1A";
constexpr std::chrono::milliseconds kDefaultTimeout = std::chrono::seconds(10);

Settings fromEnvironment() {
    Settings settings;
    settings.baseUrl = engine::serviceSetting("VELMORA_BACKEND_URL", kDefaultBaseUrl);
    while (settings.baseUrl.ends_with('/')) settings.baseUrl.pop_back();
    settings.titleId = engine::serviceSetting("VELMORA_TITLE_ID", kDefaultTitleId);
    settings.developerSecretKey = engine::serviceSetting("VELMORA_DEVELOPER_KEY");

    const long timeout = std::strtol(engine::serviceSetting("VELMORA_BACKEND_TIMEOUT_MS").c_str(), nullptr, 10);
    // Empty or non-numeric text parses as 0, which like a negative number gives the ten-second
    // default; 2500 becomes 2.5 seconds.
    settings.timeout = timeout > 0 ? std::chrono::milliseconds(timeout) : kDefaultTimeout;
    return settings;
}

}  // namespace

Settings& Settings::current() {
    static Settings settings = fromEnvironment();
    return settings;
}

}  // namespace playfab
