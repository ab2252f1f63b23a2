/*
 * Keeps the player's profile as one JSON record under a single stored key. Writing and reading
 * both walk the list in forEachField, so a field added there is covered in both directions, and
 * one left out is neither stored nor restored. A received backend profile takes the same path as
 * the stored one, through deserialize.
 */
#include "data/UserProfileSave.h"

#include "data/PlayerData.h"
#include "data/RecordFields.h"

using namespace engine;

namespace {

/// Every field with its key, in the order of the stored record.
void forEachField(UserProfile& profile, const auto& visit) {
    visit("paying_user", profile.paying_user);
    visit("quests_activated", profile.quests_activated);
    visit("collections_activated", profile.collections_activated);
    visit("facebook_reward_taken", profile.facebook_reward_taken);
    visit("game_rated", profile.game_rated);
    visit("first_session", profile.first_session);
    visit("purchase_step", profile.purchase_step);
    visit("install_time", profile.install_time);
    visit("first_session_length", profile.first_session_length);
    visit("first_launch", profile.first_launch);
    visit("first_comics", profile.first_comics);
    visit("push_notifications", profile.push_notifications);
    visit("has_music", profile.has_music);
    visit("has_sound", profile.has_sound);
    visit("has_shown_paywall", profile.has_shown_paywall);
    visit("last_save", profile.last_save);
    visit("activate_ad", profile.activate_ad);
    visit("grandom_field", profile.grandom_field);
    visit("can_take_part_ab_test", profile.can_take_part_ab_test);
    visit("starter_pack_activated", profile.starter_pack_activated);
    visit("tos_accepted", profile.tos_accepted);
}

}  // namespace

UserProfileSave* UserProfileSave::getInstance() { return singleton<UserProfileSave>(); }

std::string UserProfileSave::serialize() {
    Json record = Json::object();
    forEachField(*this, [&](const char* key, auto field) { record.set(key, field); });
    std::string text = record.dump();
    PlayerData::saveKey(PlayerData::KEY_USER_PROFILE, text);
    return text;
}

void UserProfileSave::deserialize(const std::string& text) {
    const Json record = Json::parse(text).value_or(Json());
    // The type of each field picks its readField overload. A text that does not parse has no
    // members, so all fields keep their values.
    forEachField(*this, [&](const char* key, auto& field) { readField(record, key, field); });
    // Seconds far beyond any date or session, and far from the ends of the types that times are subtracted in.
    constexpr int64_t kLastTime = int64_t{1} << 40;
    constexpr int kMaxPurchaseStep = 1000;
    const std::string_view name = PlayerData::KEY_USER_PROFILE;
    // Limits are applied after reading, whatever the source of the record: a step of 5000 becomes
    // 1000, and -5 becomes 0.
    purchase_step = held(purchase_step, 0, kMaxPurchaseStep, name, "purchase_step");
    install_time = held(install_time, 0.0, static_cast<double>(kLastTime), name, "install_time");
    first_session_length = held(first_session_length, int64_t{0}, kLastTime, name, "first_session_length");
    last_save = held(last_save, int64_t{0}, kLastTime, name, "last_save");
}

void UserProfileSave::reset() {
    // Assigns only the inherited fields, from a fresh profile, so has_music and has_sound return
    // to true and not to false.
    UserProfile::operator=({});
    PlayerData::deleteKey(PlayerData::KEY_USER_PROFILE);
}

// The setters that send need no serialize call of their own, because SaveProgress serializes the
// profile while collecting it. Other pending parts are not merged in and keep waiting.
void UserProfileSave::saveToBackend() { PlayerData::getInstance()->SaveProgress(SAVE_PROFILE, true, false); }
