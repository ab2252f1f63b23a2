/*
 * Keeps a friend's request limits and main-map progress. Asking for a life, asking for an unlock
 * and sending each have their own server time, so using one does not hold up the others.
 */
#include "social/RivalData.h"

#include "social/playfab/cServerSettings.h"

using namespace engine;

namespace {

const cServerSettings& server() { return *cServerSettings::GetInstance(); }

}  // namespace

bool RivalData::IsAbleToAsk() const { return server().IsAbleToAskSinceThisTime(lastAskTime); }
bool RivalData::IsAbleToAskUnlock() const { return server().IsAbleToAskSinceThisTime(lastAskUnlockTime); }
bool RivalData::IsAbleToSend() const { return server().IsAbleToSendSinceThisTime(lastSendTime); }

void RivalData::WasAsked() { lastAskTime = server().GetServerTime(); }
void RivalData::WasAskedUnlock() { lastAskUnlockTime = server().GetServerTime(); }
void RivalData::WasSend() { lastSendTime = server().GetServerTime(); }

void RivalData::ParseLevelProgress(const std::string& text) {
    ParseLevelProgress(Json::parse(text).value_or(Json()));
    progressState = PROGRESS_LOADED;
}

void RivalData::ParseLevelProgress(const Json& value) {
    // Anything but an array leaves the earlier scores and level as they were.
    if (!value.isArray()) return;
    scores.clear();
    for (const Json& element : value.elements()) {
        if (element.isInt()) scores.push_back(element.asInt());
    }
    // The level is the number of scores kept: [300, 120, "x"] gives 2, and an empty array gives 0.
    level = static_cast<int>(scores.size());
    progressState = PROGRESS_LOADED;
}
