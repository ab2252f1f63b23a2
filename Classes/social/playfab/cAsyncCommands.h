#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Backend requests that are sent at once, outside the queue. Only their successes are dispatched.
class cAsyncCommands {
public:
    static cAsyncCommands* GetInstance();

    void GetFirendsProgress(const std::string& friendBackendId);
    void SendGift(const std::vector<std::string>& friendIds, const std::string& senderId, uint8_t itemType);
    void AskHelp(const std::vector<std::string>& friendIds, const std::string& senderId, uint8_t itemType);

    /// Publishes the main map's scores for the player's friends.
    void SaveLevelsProgressForFriendsMap(const std::vector<int>& scores);
};
