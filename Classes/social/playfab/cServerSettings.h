#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Immortal.h"
#include "social/playfab/cIPlayfabResponseHandler.h"

namespace engine {
class Json;
}

/// The backend's clock, which times every online feature, and the constants that it sets for gifts and requests.
class cServerSettings final : public cIPlayfabResponseHandler {
public:
    static cServerSettings* GetInstance();

    /// Seconds; 0 until the backend has told its time.
    int64_t GetServerTime() const;
    bool IsServerTimeInited() const { return serverTimeInited; }
    static int64_t GetLocalTime();
    void RecalcServerTime(int64_t serverTime);

    /// "hh:mm:ss", the hours not wrapped; false and empty unless `seconds` is positive.
    static bool CalcHMSFromTimestamp(int64_t seconds, std::string& out);

    bool IsAbleToAskSinceThisTime(int64_t time) const { return HasPassed(askInterval, time); }
    bool IsAbleToSendSinceThisTime(int64_t time) const { return HasPassed(giftInterval, time); }

    void ReadAdditionalConsts(const engine::Json& document);
    void HandlePlayfabResponse(cPlayfabResponse* response) override;

    uint16_t askInterval = 100;   ///< seconds before the same friend may be asked again
    uint16_t giftInterval = 100;  ///< seconds before the same friend may get another gift
    int16_t askCount = 1;         ///< friends per request
    int16_t sendCount = 1;
    int16_t helpCount = 1;
    int32_t giftsLimit = 30;                  ///< messages in the inbox
    int64_t giftsDisappearInterval = 259200;  ///< seconds that a message is kept

private:
    friend cServerSettings* engine::singleton<cServerSettings>();

    cServerSettings();

    bool HasPassed(int interval, int64_t since) const;

    bool serverTimeInited = false;
    int64_t serverTimeAtSync = 0;
    int64_t localTimeAtSync = 0;
};
