#pragma once

#include "backend/Accounts.h"
#include "engine/files/Json.h"

namespace backend {

/// What players keep on the backend: user data by key, and the save.
///
/// Most uploads hold one part of the progress only, so a save is stored part by part and an upload replaces just the
/// parts that it brings, and the overview.
class Storage {
public:
    explicit Storage(Database& database);

    void writeUserData(const Player& owner, const std::string& key, const std::string& value, bool isPublic);

    /// Nothing when the record is missing or not for this reader's eyes.
    std::optional<std::string> readUserData(const Player& reader, const std::string& ownerId, const std::string& key);

    /// The text that the player has uploaded in numbered chunks of user data.
    std::string joinChunks(const Player& player, int count);

    void mergeSave(const Player& player, const std::string& text);

    /// {"overview", "progress"}; both are empty objects before the first upload.
    engine::Json loadSave(const Player& player);

private:
    Database& database;
};

}  // namespace backend
