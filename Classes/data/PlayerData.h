#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/DailyBonusSave.h"
#include "data/LevelSave.h"
#include "data/SaveFlags.h"
#include "engine/Engine.h"

struct GameTimerInfo;

struct LevelResult {
    int score = 0;
    int stars = 0;
    int pearls = 0;  ///< for analytics only
};

/// The owner of the player's stored state. Each part of the progress is written to the device by its own class
/// whenever it changes; `SaveProgress` then decides whether it goes to the backend now or waits as pending.
class PlayerData final {
public:
    using Levels = std::map<int, LevelSave>;

    static constexpr auto KEY_LAST_TIME_SAVE = "last_save_timestamp";
    static constexpr auto KEY_USER_PROFILE = "user_profile";
    static constexpr auto KEY_PLAYER_INVENTORY = "palyer_inventory";
    static constexpr auto KEY_TUTORIAL = "tutorial";
    static constexpr auto KEY_DAILY_BONUS = "daily_bonus";
    static constexpr auto KEY_DAILY_QUEST = "daily_quest";
    static constexpr auto KEY_AB_TEST = "ab_test";
    static constexpr auto KEY_EVENTS_PROGRESS = "events_progress";
    static constexpr auto KEY_QUESTS = "quests";
    static constexpr auto KEY_COLLECTION = "collection_";
    static constexpr auto KEY_CACHE_CONTENT = "cache_content";
    static constexpr auto KEY_LEVEL = "level";
    static constexpr auto KEY_BONUS_LEVELS = "bonus_lvls";
    static constexpr auto KEY_PAYWALL_COMICS_FORMAT = "paywall_comics_%i";
    static constexpr auto KEY_STORE_TRANSACTIONS = "store_transactions";
    /// The same list again, stored with it, so that damage to one of the two never credits a purchase twice.
    static constexpr auto KEY_STORE_TRANSACTIONS_COPY = "store_transactions_copy";
    static constexpr auto KEY_PUBLISHER_GIFTS = "publisher_gifts";

    static PlayerData* getInstance();
    static bool isInit();

    // The store, for the parts that own their records. None of these creates the player data.
    static void saveKey(const std::string& key, const std::string& text);
    static std::string getKey(const std::string& key, const std::string& fallback = "{}");
    static void deleteKey(const std::string& key);
    static void storeBoolParam(const std::string& key, bool value);
    static bool getBoolParam(const std::string& key, bool fallback);
    static void SaveMessages(const std::string& text);
    static std::string GetMessages();
    static void SaveFbIdLinkedToThisDevice(const std::string& id);
    static std::string ReadFbIdLinkedToThisDevice();

    /// Seconds since the epoch.
    static int64_t GetCurrentTime();
    int64_t GetLastSaveTime() const { return lastSaveTime; }
    void ReadLastTimeSave();
    /// The time of a save is now.
    void UpdateLastTimeSave();
    static std::string getCurrentVersion();
    /// Whether `version` is not newer than this game's.
    static bool CheckVersionGame(const std::string& version);

    // Parts that are stored here.
    void storePlayerInventory();
    void restorePlayerInventory();
    void storeTutorial(bool save);
    void restoreTutorial();
    void saveCollectionState(int id, const std::string& text, bool toServer);
    std::string loadCollectionState(int id) const;
    void saveDailyQuest(const std::string& text);
    std::string loadDailyQuest() const;
    void saveAbTest(const std::string& text, bool toServer);
    /// Also works before the player data exists, and then only stores.
    static void SaveAbTest(const std::string& text, bool toServer);
    void saveEventsProgress(const std::string& text, bool toServer);
    /// Saves the timers; with `toServer` every pending part goes along.
    void store(bool toServer);

    // Level records. The empty prefix is the main map.
    /// Never null: read from the store on first use, and valid until its map is cleared.
    LevelSave* getLevel(int level, const std::string& prefix = "");
    /// The records that have been asked for so far.
    Levels& getLevelsByPrefix(const std::string& prefix);
    LevelResult getLevelResult(int level, const std::string& prefix = "");
    /// Keeps the result only when its score is higher than the stored one.
    void storeLevelResult(int level, const std::string& prefix, LevelResult result, bool updateMarker, bool toServer);
    void storeLevelRewardedAD(int level, const std::string& prefix);
    /// The scores of levels 1, 2, ... up to the first level without one.
    std::vector<int> getAllScores(const std::string& prefix);
    /// The friends who have helped to open a blocker.
    std::vector<std::string> checkUsedUnlock(int level);
    /// Both return whether the help was recorded; the third one completes the blocker.
    bool useUnlock(int level, const std::string& key);
    bool useHardLevel(int level, int hardLevel);
    void deleteLevels(const std::string& prefix);
    void resetBonusLevels();
    static int GetLevelPassedCount(bool mainMap);

    bool isDailyBonusActive() const { return dailyBonusRecord.active; }
    int getCurDailyBonusDay() const { return dailyBonusRecord.day; }
    void updateDailyBonus();
    /// Marks today's bonus as taken.
    void storeDailyBonus(bool toServer, bool mergePending);

    void activateStarterPack();
    /// The pack is bought: it is not offered again.
    void endStarterPack();
    bool isStarterPackActive() const;

    // Only the very first session is measured.
    void stopSessionTimer();
    void resumeSessionTimer();

    /// Saves the parts named by `flags` (eSaveFlags). Without `toServer` they become pending, and reach the backend
    /// with the next call that has both `toServer` and `mergePending`. A logged-out player's save stays on the device.
    void SaveProgress(uint16_t flags, bool toServer, bool mergePending);
    /// Makes the parts of a backend save that was dropped before it arrived pending again.
    void keepPending(uint16_t flags) { pendingSaveFlags |= flags; }
    uint16_t getPendingSaveFlags() const { return pendingSaveFlags; }
    /// The summary by which the device's save is compared with the backend's.
    std::string GenerateSaveOverviewJson(bool useLinkedId) const;
    /// Applies, and stores, the "GlobalProgress" object of a backend save.
    void updateServerSave(const std::string& text);

    // The last result given to storeLevelResult, whether or not it was kept.
    int lastLevelScore = 0;
    int lastLevelStars = 0;

    // Marks that the popups and the map share; none is stored.
    int starterPackLossCount = 0;
    bool starterPackDue = false;
    bool recommendedBoosterOffered = false;

private:
    static constexpr int64_t NOT_COUNTING = -1;

    friend PlayerData* engine::singleton<PlayerData>();

    void init();
    void restoreProfile();
    void restoreTimers();
    void timersUpdate(const GameTimerInfo& timer);
    void refillLives(int64_t overdue);
    void completeBlocker(int level, const std::string& analyticsEvent);

    engine::Json collectParts(uint16_t flags);
    engine::Json collectCollections() const;
    void sendToBackend(const engine::Json& parts, uint16_t flags);
    void updateMainLevels(const engine::Json& received);
    void updateBonusLevels(const engine::Json& received);

    bool firstSession = false;
    int64_t sessionLength = 0;
    int64_t sessionMark = NOT_COUNTING;
    int64_t lastSaveTime = 0;
    Levels mainLevels;
    std::map<std::string, Levels> prefixLevels;
    DailyBonusSave dailyBonusRecord;
    uint16_t pendingSaveFlags = 0;
    engine::Listener timerListener;
};
