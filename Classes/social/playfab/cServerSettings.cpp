/*
 * Runs a server clock from one stored pair of server and local times, adding the local seconds
 * that have passed since. Each script answer that carries a time sets the pair anew, and the one
 * to REQ_GET_SERVER_PARAMS also brings the gift constants. HasPassed measures the ask and gift
 * intervals on this clock.
 */
#include "social/playfab/cServerSettings.h"

#include "social/SocialManager.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"

using namespace engine;

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;

void readInterval(const Json& value, uint16_t& seconds) {
    // A negative or absent value keeps the current interval. 70000 becomes 65535, where a bare
    // cast would wrap it to 4464.
    const int read = value.asInt(-1);
    if (read >= 0) seconds = static_cast<uint16_t>(std::min<int>(read, UINT16_MAX));
}

void readCount(const Json& value, int16_t& count) {
    count = static_cast<int16_t>(std::clamp<int>(value.asInt(count), INT16_MIN, INT16_MAX));
}

}  // namespace

cServerSettings* cServerSettings::GetInstance() { return singleton<cServerSettings>(); }

cServerSettings::cServerSettings() {
    // Ahead of the other handlers, which then see the new clock.
    for (const auto type : {REQ_GET_SERVER_PARAMS, REQ_GET_EVENTS}) {
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, PRIORITY_HIGH);
    }
}

int64_t cServerSettings::GetServerTime() const {
    // Synced at server time 5000 and local time 200, a local time of 260 gives 5060.
    return serverTimeInited ? serverTimeAtSync + (GetLocalTime() - localTimeAtSync) : 0;
}

int64_t cServerSettings::GetLocalTime() { return Environment::get().now(); }

void cServerSettings::RecalcServerTime(int64_t serverTime) {
    serverTimeAtSync = serverTime;
    localTimeAtSync = GetLocalTime();
    serverTimeInited = true;
}

bool cServerSettings::CalcHMSFromTimestamp(int64_t seconds, std::string& out) {
    out.clear();
    if (seconds <= 0) return false;
    // 3725 seconds give "01:02:05", and 360000 give "100:00:00".
    out = format("%02lld:%02d:%02d", static_cast<long long>(seconds / kSecondsPerHour),
                 static_cast<int>(seconds % kSecondsPerHour / kSecondsPerMinute),
                 static_cast<int>(seconds % kSecondsPerMinute));
    return true;
}

void cServerSettings::ReadAdditionalConsts(const Json& document) {
    const Json& consts = document["consts"];
    readInterval(consts["giftInterval"], giftInterval);
    readInterval(consts["askInterval"], askInterval);
    readCount(consts["sendCount"], sendCount);
    readCount(consts["askCount"], askCount);
    readCount(consts["helpCount"], helpCount);
    giftsLimit = consts["giftsLimit"].asInt(giftsLimit);
    giftsDisappearInterval = consts["giftsDisappearInterval"].asInt64(giftsDisappearInterval);
}

void cServerSettings::HandlePlayfabResponse(cPlayfabResponse* response) {
    const auto* script = std::get_if<playfab::CloudScriptResult>(&response->result);
    if (!script) return;

    const Json document = Json::parse(script->functionResult).value_or(Json());
    // Text that does not parse ends here as well, as an empty document. Without a time the answer
    // changes nothing, even if it holds constants.
    if (!document["serverTime"].isInt64()) return;
    RecalcServerTime(document["serverTime"].asInt64());

    if (response->requestType == REQ_GET_SERVER_PARAMS) {
        ReadAdditionalConsts(document);
        SocialManager::getInstance()->ReadFriendsDataFromServer();
    }
}

bool cServerSettings::HasPassed(int interval, int64_t since) const {
    // A time of 0 or less counts as never, so it passes. The limit itself does not: with an
    // interval of 100 since 1000, 1100 fails and 1101 passes.
    return since <= 0 || GetServerTime() - since > interval;
}
