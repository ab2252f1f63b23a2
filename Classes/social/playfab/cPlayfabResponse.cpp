/*
 * Turns the text that a cloud function returned into typed fields. `SetResponseResult` stores the
 * result and, for a cloud function's answer, calls the virtual `Parse` of the response's class.
 * The parsers check the values they depend on and leave a field at its default when its input is
 * unusable. `FriendCooldowns` goes both ways, under the same three keys.
 */
#include "social/playfab/cPlayfabResponse.h"

using namespace engine;

namespace {

constexpr const char* kGiftTimersKey = "gift_timers";
constexpr const char* kAskTimersKey = "ask_timers";
constexpr const char* kAskUnlockTimersKey = "ask_timers_unlock";

FriendTimers readTimers(const Json& object) {
    FriendTimers timers;
    for (const auto& [id, time] : object.members()) {
        // One entry of the wrong type costs only itself; the other friends keep their times.
        if (time.isInt64()) timers.emplace(id, time.asInt64());
    }
    return timers;
}

Json writeTimers(const FriendTimers& timers) { return Json::object({timers.begin(), timers.end()}); }

// Lets the callers look up members without first asking whether the text could be parsed.
Json parseOrNull(const std::string& text) { return Json::parse(text).value_or(Json()); }

}  // namespace

void cPlayfabResponse::SetResponseResult(Result model) {
    result = std::move(model);
    // Reads from the stored `result`, because `model` has been moved from by now.
    if (const auto* script = std::get_if<playfab::CloudScriptResult>(&result)) Parse(script->functionResult);
}

FriendCooldowns FriendCooldowns::FromJson(const Json& json) {
    return {readTimers(json[kGiftTimersKey]), readTimers(json[kAskTimersKey]), readTimers(json[kAskUnlockTimersKey])};
}

Json FriendCooldowns::ToJson() const {
    return Json::object({{kGiftTimersKey, writeTimers(giftTimers)},
                         {kAskTimersKey, writeTimers(askTimers)},
                         {kAskUnlockTimersKey, writeTimers(askUnlockTimers)}});
}

void cReadInboxResponse::ParseRawGifts(const std::string& text) {
    const Json inbox = parseOrNull(text)["result"];
    for (const Json& gift : inbox["gifts"].elements()) {
        // A gift without a sender or an item type is skipped, and the rest of the inbox is still
        // read.
        if (!gift["sender"].isString() || !gift["itemType"].isInt()) continue;
        gifts.push_back({gift["sender"].asString(), static_cast<uint8_t>(gift["itemType"].asInt()),
                         gift["receivedTime"].asInt64()});
    }
    SortParsedGifts();
    cooldowns = FriendCooldowns::FromJson(inbox);
}

// Stable, so gifts received at the same time keep the order they had in the inbox.
void cReadInboxResponse::SortParsedGifts() { std::ranges::stable_sort(gifts, {}, &cParsedGift::receivedTime); }

void cLoadUserSaveResponse::ParseRawSaveData(const std::string& text) {
    const Json save = parseOrNull(text)["result"];
    // The two parts are checked separately, so one can be filled while the other stays empty.
    if (save["overview"].isObject()) overview = save["overview"].dump();
    if (save["progress"].isObject()) progress = save["progress"].dump();
}

void cGetEventsResponse::ParseRawSaveData(const std::string& text) {
    // Parsed only as a test: the text is kept as it came, and `rawData` stays as it was if it is
    // not JSON.
    if (Json::parse(text)) rawData = text;
}

void cCheckABTestResponse::ParseRawSaveData(const std::string& text) {
    const Json test = parseOrNull(text);
    const std::string letters = test["cohort"].asString();
    // All three members or none: a partial answer leaves the player in `kNoCohort` with an
    // inactive test.
    if (letters.empty() || !test["is_active"].isBool() || !test["name"].isString()) return;
    // Only the first character counts, so "B2" gives 'B'.
    cohort = letters.front();
    name = test["name"].asString();
    isActive = test["is_active"].asBool();
}
