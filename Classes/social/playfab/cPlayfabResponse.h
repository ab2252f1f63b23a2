#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/files/Json.h"
#include "playfab/Models.h"
#include "social/playfab/ePlayfabRequestType.h"

/// The envelope of a backend answer. It lives only while it is dispatched, so handlers copy what they keep.
/// A failure is always a plain envelope; a success has the class of its request type.
class cPlayfabResponse {
public:
    using Result = std::variant<std::monostate, playfab::LoginResult, playfab::IdLookupResult, playfab::UserDataResult,
                                playfab::UpdateResult, playfab::CloudScriptResult>;

    cPlayfabResponse(bool ok, ePlayfabRequestType requestType) : ok(ok), requestType(requestType) {}
    virtual ~cPlayfabResponse() = default;

    /// Stores the result, and reads a cloud function's text into the fields of the answer's class.
    void SetResponseResult(Result model);

    bool ok;
    ePlayfabRequestType requestType;
    Result result;

private:
    virtual void Parse(const std::string& /*functionResult*/) {}
};

class cGetFriendDataResponse final : public cPlayfabResponse {
public:
    using cPlayfabResponse::cPlayfabResponse;

    std::string friendId;
};

/// Server times by social id.
using FriendTimers = std::map<std::string, int64_t>;

/// When the player last sent each friend a gift, or asked for a life or for an unlock.
struct FriendCooldowns {
    /// Members that are missing or hold no time are skipped.
    static FriendCooldowns FromJson(const engine::Json& json);
    engine::Json ToJson() const;

    FriendTimers giftTimers;
    FriendTimers askTimers;
    FriendTimers askUnlockTimers;
};

class cReadInboxResponse final : public cPlayfabResponse {
public:
    struct cParsedGift {
        std::string sender;
        uint8_t itemType = 0;
        int64_t receivedTime = 0;
    };

    using cPlayfabResponse::cPlayfabResponse;

    void ParseRawGifts(const std::string& text);

    std::vector<cParsedGift> gifts;  ///< oldest first
    FriendCooldowns cooldowns;

private:
    void Parse(const std::string& functionResult) override { ParseRawGifts(functionResult); }
    void SortParsedGifts();
};

class cUpdateRawUserDataByClientAPIResponse final : public cPlayfabResponse {
public:
    using cPlayfabResponse::cPlayfabResponse;
};

class cUpdateUserDataWithCSResponse final : public cPlayfabResponse {
public:
    using cPlayfabResponse::cPlayfabResponse;
};

class cLoadUserSaveResponse final : public cPlayfabResponse {
public:
    using cPlayfabResponse::cPlayfabResponse;

    void ParseRawSaveData(const std::string& text);

    /// JSON texts; empty when the function reported an error.
    std::string overview;
    std::string progress;

private:
    void Parse(const std::string& functionResult) override { ParseRawSaveData(functionResult); }
};

class cGetEventsResponse final : public cPlayfabResponse {
public:
    using cPlayfabResponse::cPlayfabResponse;

    void ParseRawSaveData(const std::string& text);

    std::string rawData;

private:
    void Parse(const std::string& functionResult) override { ParseRawSaveData(functionResult); }
};

/// The cohort of a player who is in no A/B test.
inline constexpr char kNoCohort = '0';

class cCheckABTestResponse final : public cPlayfabResponse {
public:
    using cPlayfabResponse::cPlayfabResponse;

    void ParseRawSaveData(const std::string& text);

    char cohort = kNoCohort;
    std::string name;
    bool isActive = false;

private:
    void Parse(const std::string& functionResult) override { ParseRawSaveData(functionResult); }
};
