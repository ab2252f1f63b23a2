#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The parts of the player's progress, as bits.
enum eSaveFlags : uint16_t {
    SAVE_PROFILE = 1,
    SAVE_QUESTS = 2,
    SAVE_BONUS = 4,
    SAVE_INVENTORY = 8,
    SAVE_TUTORIAL = 16,
    SAVE_TIMERS = 32,
    SAVE_LEVELS = 64,
    SAVE_COLLECTIONS = 128,
    SAVE_DAILY_QUEST = 256,
    SAVE_AB_TEST = 512,
    SAVE_EVENTS_PROGRESS = 1024,
    SAVE_ALL = 0x7fff,
};

/// The name of each part in the backend save.
const std::map<eSaveFlags, std::string>& GetSaveFlags();
