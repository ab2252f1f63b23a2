/*
 * Keeps one level's progress as a JSON record under a key of its own, and writes it on each change
 * made through the setters. Score and star are only written to the store; the other setters can
 * also ask PlayerData to save the levels. Loading goes field by field with ranges for the numbers,
 * and a record from the server replaces the local one as a whole.
 */
#include "data/LevelSave.h"

#include "data/PlayerData.h"
#include "data/RecordFields.h"

using namespace engine;

LevelSave::LevelSave(int id, std::string prefix) : id(id), prefix(std::move(prefix)) {}

std::string LevelSave::GetStringId() const {
    // For the prefix "ev" and id 12 the key is "ev_", then KEY_LEVEL, then "12", which keeps
    // prefixed records apart from plain levels with the same id.
    return (prefix.empty() ? "" : prefix + "_") + PlayerData::KEY_LEVEL + std::to_string(id);
}

bool LevelSave::isNotify() const {
    // loose_count, the two lists and the two "_due" flags do not count: a record that holds
    // nothing else gives false.
    return star != 0 || score != 0 || timer != NO_TIMER || !loading.empty() || first_play || rate_game_show ||
           comics_show || reward_ad || win_comics || reward_popup || info_popup || push_notification;
}

bool LevelSave::checkHardLevel(const std::string& name) const {
    return std::ranges::find(complete_hard_levels, name) != complete_hard_levels.end();
}

void LevelSave::setScore(int value) {
    score = value;
    serialize();
}

void LevelSave::setStar(int value) {
    star = value;
    serialize();
}

void LevelSave::setTimer(int64_t value) {
    timer = value;
    serialize();
    PlayerData::getInstance()->SaveProgress(SAVE_LEVELS, score > 0, false);
}

void LevelSave::setLoading(const std::string& value) {
    loading = value;
    save(score > 0);
}

void LevelSave::addUserKey(const std::string& key) {
    unlock_user_key.push_back(key);
    save(score > 0);
}

void LevelSave::addHardLevel(const std::string& name) {
    complete_hard_levels.push_back(name);
    // Passes true even at a score of 0, where the other callers of save wait for a score.
    save(true);
}

void LevelSave::change(bool& flag, bool value) {
    // The reference is to a field of this record, so it has to be set before save serializes it.
    flag = value;
    save(score > 0);
}

void LevelSave::save(bool toServer) {
    // Written here as well, because SaveProgress passes over a record that holds too little for the backend.
    serialize();
    if (prefix.empty()) PlayerData::getInstance()->SaveProgress(SAVE_LEVELS, toServer, false);
}

std::string LevelSave::serialize() {
    // These three are written in any case, the rest only when they hold something, so a missing
    // member stands for its default.
    Json record = Json::object({{"id", id}, {"score", score}, {"star", star}});
    const auto writeFlag = [&](const char* key, bool flag) {
        if (flag) record.set(key, true);
    };
    const auto writeText = [&](const char* key, const std::string& text) {
        if (!text.empty()) record.set(key, text);
    };
    const auto writeList = [&](const char* key, const std::vector<std::string>& list) {
        if (!list.empty()) record.set(key, Json::array({list.begin(), list.end()}));
    };

    // A timer of 0 is a value and is written, whereas a loose_count of 0 is left out.
    if (timer >= 0) record.set("timer", timer);
    writeFlag("first_play", first_play);
    writeFlag("rate_game_show", rate_game_show);
    writeText("prefix", prefix);
    writeFlag("comics_show", comics_show);
    writeFlag("reward_ad", reward_ad);
    writeText("loading", loading);
    writeFlag("win_comics", win_comics);
    writeFlag("win_comics_due", win_comics_due);
    writeFlag("reward_popup", reward_popup);
    writeFlag("reward_popup_due", reward_popup_due);
    writeFlag("info_popup", info_popup);
    writeFlag("push_notification", push_notification);
    if (loose_count > 0) record.set("loose_count", loose_count);
    writeList("unlock_user_key", unlock_user_key);
    writeList("complete_hard_levels", complete_hard_levels);

    std::string text = record.dump();
    PlayerData::saveKey(GetStringId(), text);
    return text;
}

// The "id" and "prefix" of a record are not read: the constructor has set them, and the key was
// built from them.
void LevelSave::loadJson(const Json& json) {
    // Far beyond any play, and far from the ends of the types that the sums of scores and times are taken in.
    constexpr int kMaxScore = 1'000'000'000;
    constexpr int kMaxStars = 3;
    constexpr int64_t kLastTime = int64_t{1} << 40;
    const std::string name = GetStringId();
    readField(json, "score", score, 0, kMaxScore, name);
    readField(json, "star", star, 0, kMaxStars, name);
    // The range starts at NO_TIMER, so a timer that is not set passes unchanged.
    readField(json, "timer", timer, NO_TIMER, kLastTime, name);
    readField(json, "first_play", first_play);
    readField(json, "rate_game_show", rate_game_show);
    readField(json, "comics_show", comics_show);
    readField(json, "reward_ad", reward_ad);
    readField(json, "loading", loading);
    readField(json, "win_comics", win_comics);
    readField(json, "win_comics_due", win_comics_due);
    readField(json, "reward_popup", reward_popup);
    readField(json, "reward_popup_due", reward_popup_due);
    readField(json, "info_popup", info_popup);
    readField(json, "push_notification", push_notification);
    readField(json, "loose_count", loose_count, 0, kMaxScore, name);
    readField(json, "unlock_user_key", unlock_user_key);
    readField(json, "complete_hard_levels", complete_hard_levels);
}

void LevelSave::deserialize(const std::string& text) { loadJson(Json::parse(text).value_or(Json())); }

void LevelSave::resetDefault() {
    // Replaces only the LevelRecord part. `id` and `prefix` belong to LevelSave itself and
    // survive, so the next line still finds the right key.
    LevelRecord::operator=({});
    PlayerData::deleteKey(GetStringId());
}

void LevelSave::updateServerSave(const std::string& text) {
    // Clears first, so that no local flag outlives a server text that leaves it out. This also
    // deletes the stored record, which returns with the next serialize.
    resetDefault();
    deserialize(text);
}
