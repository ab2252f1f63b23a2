/*
 * Keeps the daily bonus position as a small JSON record under one key, and holds both numbers to a
 * range as it reads them.
 */
#include "data/DailyBonusSave.h"

#include "data/PlayerData.h"
#include "data/RecordFields.h"

using namespace engine;

std::string DailyBonusSave::serialize() {
    std::string text = Json::object({{"last_visit_day", last_visit_day}, {"day", day}}).dump();
    PlayerData::saveKey(PlayerData::KEY_DAILY_BONUS, text);
    return text;
}

void DailyBonusSave::deserialize(const std::string& text) {
    const Json record = Json::parse(text).value_or(Json());
    // Days since the epoch, far beyond any date; and a place in the cycle of five.
    constexpr double kLastDay = 1e7;
    constexpr int kDays = 5;
    readField(record, "last_visit_day", last_visit_day);
    // Goes back through the same field, so the raw number from the record never outlives this
    // call.
    last_visit_day = held(last_visit_day, 0.0, kLastDay, PlayerData::KEY_DAILY_BONUS, "last_visit_day");
    readField(record, "day", day, 0, kDays, PlayerData::KEY_DAILY_BONUS);
}

void DailyBonusSave::reset() {
    *this = {};
    PlayerData::deleteKey(PlayerData::KEY_DAILY_BONUS);
}

void DailyBonusSave::updateServerSave(const std::string& text) {
    *this = {};
    // Reads into defaults, so nothing of the local record survives. The store is not written here.
    deserialize(text);
}
