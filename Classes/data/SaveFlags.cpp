/*
 * Maps each single part flag to its member name in the backend save, in a table built on the first
 * call; SAVE_ALL and other combined masks have no entry.
 */
#include "data/SaveFlags.h"

const std::map<eSaveFlags, std::string>& GetSaveFlags() {
    static const std::map<eSaveFlags, std::string> mSaveFlagsKeys = {
        {SAVE_PROFILE, "profile"},
        {SAVE_QUESTS, "quests"},
        {SAVE_BONUS, "bonus"},
        {SAVE_INVENTORY, "inventory"},
        {SAVE_TUTORIAL, "tutorial"},
        {SAVE_TIMERS, "timers"},
        {SAVE_LEVELS, "levels"},
        {SAVE_COLLECTIONS, "collections"},
        {SAVE_DAILY_QUEST, "daily_quest"},
        {SAVE_AB_TEST, "ab_test"},
        {SAVE_EVENTS_PROGRESS, "events_progress"},
    };
    return mSaveFlagsKeys;
}
