#include "game/events/EventsController.h"

#include "data/PlayerData.h"

void EventsController::deserialize(const std::string& text) {
    if (engine::Json::parse(text).value_or(nullptr).isObject()) progress = text;
}

void EventsController::reset() {
    progress = "{}";
    PlayerData::deleteKey(PlayerData::KEY_EVENTS_PROGRESS);
}
