#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Json;
}

/// A friend who plays the game, or the player among them. Records live for the process, also after a newer friends
/// list has replaced them, so a popup may keep pointers.
class RivalData {
public:
    enum ProgressState : uint8_t { PROGRESS_UNKNOWN = 0, PROGRESS_LOADED = 4 };

    bool IsAbleToAsk() const;
    bool IsAbleToAskUnlock() const;
    bool IsAbleToSend() const;
    void WasAsked();
    void WasAskedUnlock();
    void WasSend();

    /// Both read an array of scores; the text form counts as loaded even when it is unreadable.
    void ParseLevelProgress(const std::string& text);
    void ParseLevelProgress(const engine::Json& value);

    std::string name;
    std::string pictureUrl;
    std::string facebookId;
    int level = 1;            ///< position on the main map
    int score = 0;            ///< on the level that was ranked last
    std::vector<int> scores;  ///< of the main map's levels 1, 2, ...
    ProgressState progressState = PROGRESS_UNKNOWN;
    std::string backendId;

    /// Server times; 0 is never.
    int64_t lastAskTime = 0;
    int64_t lastSendTime = 0;
    int64_t lastAskUnlockTime = 0;
};
