#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/SavableInterface.h"
#include "engine/Engine.h"

/// What a level's record holds. The fields are named like their stored members.
struct LevelRecord {
    static constexpr int64_t NO_TIMER = -1;

    int score = 0;
    int star = 0;
    int64_t timer = NO_TIMER;  ///< when a blocker opens by itself, in seconds since the epoch
    bool first_play = false;
    bool rate_game_show = false;
    bool comics_show = false;
    bool reward_ad = false;
    bool win_comics = false;
    bool win_comics_due = false;  ///< the win chapter is queued, and the map has not played it yet
    bool reward_popup = false;
    bool reward_popup_due = false;  ///< the gift is credited, and its popup has not yet shown it
    bool info_popup = false;
    bool push_notification = false;
    int loose_count = 0;
    std::string loading;                            ///< the level's intro, which the loading screen may repeat as a tip
    std::vector<std::string> unlock_user_key;       ///< friends who helped to open a blocker
    std::vector<std::string> complete_hard_levels;  ///< hard levels won to open a blocker
};

/// The record of one level on one map. Read the fields freely; change them through the setters, which save.
class LevelSave final : public SavableInterface, public LevelRecord {
public:
    LevelSave(int id, std::string prefix);

    /// The record's key, in the store and in the backend save.
    std::string GetStringId() const;
    /// Whether the record holds enough to take part in the backend save.
    bool isNotify() const;
    bool checkHardLevel(const std::string& name) const;

    void setScore(int value);
    void setStar(int value);
    void setTimer(int64_t value);
    void setFirstPlay(bool value) { change(first_play, value); }
    void setRateGameShow(bool value) { change(rate_game_show, value); }
    void setComicsShow(bool value) { change(comics_show, value); }
    void setRewardAd(bool value) { change(reward_ad, value); }
    void setWinComics(bool value) { change(win_comics, value); }
    void setWinComicsDue(bool value) { change(win_comics_due, value); }
    /// Whether the level's win chapter was queued and still waits for the map.
    bool isWinComicsDue() const { return win_comics && win_comics_due; }
    void setRewardPopup(bool value) { change(reward_popup, value); }
    void setRewardPopupDue(bool value) { change(reward_popup_due, value); }
    /// Whether the level's gift was credited and still waits to be shown.
    bool isRewardPopupDue() const { return reward_popup && reward_popup_due; }
    void setInfoPopup(bool value) { change(info_popup, value); }
    void setPushNotification(bool value) { change(push_notification, value); }
    void setLoading(const std::string& value);
    void addUserKey(const std::string& key);
    void addHardLevel(const std::string& name);
    /// Stores nothing by itself.
    void incLooseCount() { ++loose_count; }

    void loadJson(const engine::Json& json);
    void resetDefault();

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override { resetDefault(); }
    void updateServerSave(const std::string& text) override;

    const int id;
    const std::string prefix;

private:
    void change(bool& flag, bool value);
    void save(bool toServer);
};
