#pragma once

#include <cstdint>
#include <optional>
#include <string>

class RivalData;

enum MSG_TYPES : uint8_t {
    MSG_SEND_ADD_LIFE = 0,
    MSG_SEND_UNLOCK_PAYWALL = 1,
    MSG_ASK_ADD_LIFE = 2,
    MSG_ASK_UNLOCK_PAYWALL = 3,
};

/// A friend's gift or request in the inbox.
struct GameMessage {
    RivalData* sender = nullptr;
    MSG_TYPES type = MSG_SEND_ADD_LIFE;
    std::optional<std::string> requestId;  ///< only for messages that came through the social network
    int64_t receivedTime = 0;              ///< server time

    /// Nothing expires while the server's time is unknown.
    bool HasToDisappear() const;
};
