#pragma once

#include <cstdint>

#include "data/SavableInterface.h"

/// What the profile holds. The fields are named like their stored members.
struct UserProfile {
    bool paying_user = false;
    bool quests_activated = false;
    bool collections_activated = false;
    bool facebook_reward_taken = false;
    bool game_rated = false;
    bool first_session = true;
    int purchase_step = 0;
    int64_t first_session_length = 0;
    double install_time = 0;
    int64_t last_save = 0;
    bool first_launch = false;  ///< set once the first launch is over
    bool first_comics = false;  ///< set once the first chapter has been shown
    bool push_notifications = false;
    bool has_music = true;
    bool has_sound = true;
    bool has_shown_paywall = false;
    bool activate_ad = true;
    bool grandom_field = true;
    bool can_take_part_ab_test = false;
    bool starter_pack_activated = false;
    bool tos_accepted = false;
};

/// The player's profile. Read the fields freely; change them through the setters, which save.
class UserProfileSave final : public SavableInterface, public UserProfile {
public:
    static UserProfileSave* getInstance();

    void setPayingUser(bool value) { send(paying_user, value); }
    void setGameRated(bool value) { send(game_rated, value); }
    void setInstallTime(double value) { send(install_time, value); }
    void setHasSound(bool value) { send(has_sound, value); }

    // These reach the backend only with the next profile that goes out.
    void setQuestsActivated(bool value) { keep(quests_activated, value); }
    void setCollectionsActivated(bool value) { keep(collections_activated, value); }
    void setFacebookRewardTaken(bool value) { keep(facebook_reward_taken, value); }
    void setFirstSession(bool value) { keep(first_session, value); }
    void setPurchaseStep(int value) { keep(purchase_step, value); }
    void setFirstSessionLength(int64_t value) { keep(first_session_length, value); }
    void setLastSave(int64_t value) { keep(last_save, value); }
    void setFirstLaunch(bool value) { keep(first_launch, value); }
    void setFirstComics(bool value) { keep(first_comics, value); }
    void setPushNotifications(bool value) { keep(push_notifications, value); }
    void setHasMusic(bool value) { keep(has_music, value); }
    void setHasShownPaywall(bool value) { keep(has_shown_paywall, value); }
    void setActivateAd(bool value) { keep(activate_ad, value); }
    void setGenerateRandomField(bool value) { keep(grandom_field, value); }
    void setCanTakePartAbTest(bool value) { keep(can_take_part_ab_test, value); }
    void setStarterPackActivated(bool value) { keep(starter_pack_activated, value); }
    void setTosAccepted(bool value) { keep(tos_accepted, value); }

    std::string serialize() override;
    void deserialize(const std::string& text) override;
    void reset() override;
    /// Members that the received profile lacks keep the device's values.
    void updateServerSave(const std::string& text) override { deserialize(text); }

private:
    template <class T>
    void keep(T& field, T value) {
        field = value;
        serialize();
    }

    template <class T>
    void send(T& field, T value) {
        field = value;
        saveToBackend();
    }

    static void saveToBackend();
};
