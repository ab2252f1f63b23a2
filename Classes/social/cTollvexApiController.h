#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "game/base/Item.h"
#include "social/playfab/cIPlayfabResponseHandler.h"
#include "social/playfab/cPlayfabResponse.h"

/// One gift that the publisher grants the player: a present, a compensation, or a deduction (a negative amount).
class cTollvexGift {
public:
    cTollvexGift(int gid, std::string title, std::string msg, std::string typeName, int amount);

    /// Not yet taken, and of a known resource.
    bool CanSend() const { return valid && !acceptedOnServer; }
    void AcceptOnServer() { acceptedOnServer = true; }
    /// Credits the gift, once.
    void AcceptOnClient();
    bool IsAvailableForInboxOutput() const { return valid && !acceptedOnServer && !rewarded && amount >= 0; }

    int gid;
    std::string title;
    std::string msg;
    std::string typeName;
    int amount;
    Item item;
    bool valid;
    bool acceptedOnServer = false;
    bool rewarded = false;
};

/// Guards the gift map between the web service's answers and the inbox, which copies it.
extern std::mutex GiftMutex;

/// The publisher's gifts, fetched from its web service. Accepting gifts first tells the service which are taken, as
/// one numbered pack, and credits them only once the service has confirmed that pack. A pack that was not confirmed
/// stays hidden and is asked about again with the next fetch: the service confirms a pack again, so its gifts are
/// credited once however often the answer is lost.
///
/// The service marks a gift taken as it answers, so a game that ends before the answer arrives would lose the gift:
/// every pack is kept on the device (its player, gift ids and items) before it is sent, and sent again at the next
/// start. The gift ids credited are kept too, and each is credited once.
class cTollvexApiController final : public cIPlayfabResponseHandler {
public:
    using Gifts = std::map<int, std::unique_ptr<cTollvexGift>>;

    static cTollvexApiController* GetInstance();

    void AcceptGiftById(const std::vector<int>& gids);
    void ParseInboxData(const std::string& data);
    void RewardGiftByIdPack(int packId);
    void RemoveNotOpenedGifts();
    void RemoveRewardedGifts();
    void RemoveAllGifts();

    void HandlePlayfabResponse(cPlayfabResponse* response) override;

    /// Hold `GiftMutex` while reading.
    const Gifts& getGifts() const { return gifts; }

private:
    friend cTollvexApiController* engine::singleton<cTollvexApiController>();

    cTollvexApiController();
    void sendPack(int packId);
    void resendUnconfirmedPacks();
    /// Writes the packs still unconfirmed and the gift ids credited.
    void keep() const;
    /// Takes up the packs that an earlier run kept, and sends them again.
    void restoreKept();

    Gifts gifts;
    int packCount = 0;
    std::map<int, std::vector<int>> packs;
    std::map<int, std::string> packUsers;  ///< whose pack it is: the player may have changed since
    std::set<int> credited;
    std::set<int> packsConfirmed;
    std::set<int> packsAwaited;  ///< sent, and the answer is still to come
};

/// The request key: the MD5 digest of the publisher's secret followed by the user id, in lower-case hexadecimal.
std::string GenerateTollvexSecretKey(const std::string& userId);
std::string Implode(const std::string& separator, const std::vector<int>& numbers);
/// A whole answer with status 200 whose body is a JSON object. Each answer reaches the callback of its own request,
/// so there is no tag to compare.
bool CheckHttpResponse(const engine::HttpResponse& answer);

/// The gift list, for request type 18.
class cGetUserDataTollvexResponse final : public cPlayfabResponse {
public:
    cGetUserDataTollvexResponse() : cPlayfabResponse(false, REQ_TOLLVEX_GET_USER_DATA) {}
    explicit cGetUserDataTollvexResponse(const engine::HttpResponse& answer);

    std::string data = "[]";
};

/// The confirmation of a pack, for request type 19.
class cDoneUserDataTollvexResponse final : public cPlayfabResponse {
public:
    cDoneUserDataTollvexResponse(const engine::HttpResponse& answer, int requestedPack);

    int packId = -1;
    int requestedPack;  ///< also when the answer failed
};
