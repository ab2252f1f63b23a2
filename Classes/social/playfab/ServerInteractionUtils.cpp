/*
 * Reads the installation id from a file in the writable directory; the first request for it finds
 * none, makes a GUID and stores that.
 */
#include "social/playfab/ServerInteractionUtils.h"

#include "social/playfab/Guid.h"

using namespace engine;

namespace {

std::string installationFile() { return files().getWritablePath() + "installation"; }

}  // namespace

std::string ServerInteractionUtils::GetInstallationID() {
    std::string id = LoadInstallationID();
    // A missing file and an empty one both read as empty text, so either leads to a new id.
    if (id.empty()) {
        id = GenerateUUID();
        SaveInstallationID(id);
    }
    return id;
}

std::string ServerInteractionUtils::LoadInstallationID() { return files().read(installationFile()).value_or(""); }

bool ServerInteractionUtils::SaveInstallationID(const std::string& id) { return files().write(installationFile(), id); }

std::string ServerInteractionUtils::GenerateUUID() { return GuidGenerator::newGuid().str(); }
