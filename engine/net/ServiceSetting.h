#pragma once

#include <cstdlib>
#include <string>

namespace engine {

/// Addresses and keys of outside services are not built in: they come from environment variables.
inline std::string serviceSetting(const char* variable, const std::string& fallback = {}) {
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}

}  // namespace engine
