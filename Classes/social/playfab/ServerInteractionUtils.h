#pragma once

#include <string>

/// The installation id: what the backend knows this device by, and the only credential of its login.
class ServerInteractionUtils {
public:
    /// The stored id; made and stored on first use.
    static std::string GetInstallationID();
    static std::string LoadInstallationID();
    static bool SaveInstallationID(const std::string& id);
    static std::string GenerateUUID();
};
