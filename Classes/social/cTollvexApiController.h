#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
    bool kept = false;  ///< taken up from the device's record of an earlier run, not from the service's list
};

/// Guards the gift map between the web service's answers and the inbox, which copies it.
extern std::mutex GiftMutex;

/// The publisher's gifts, fetched from its web service. Accepting gifts first tells the service which are taken, as
/// one numbered pack, and credits them only once the service has confirmed that pack. A pack that was not confirmed
/// stays hidden and is asked about again with the next fetch: the service confirms a pack again, so its gifts are
/// credited once however often the answer is lost.
///
/// The service marks a gift taken as it answers, so a game that ends before the answer arrives would lose the gift:
/// every pack is kept on the device (its player, key, gift ids and items) before it is sent, and sent again at the
/// next start. The service confirms a gift only to the pack, named by its random key, that took it, and its answer
/// says what each gift gives: what the device kept never decides what is paid. The gift ids credited are kept while
/// the service still lists them, so that a list that was on its way offers none of them again.
class cTollvexApiController final : public cIPlayfabResponseHandler {
public:
    using Gifts = std::map<int, std::unique_ptr<cTollvexGift>>;

    static cTollvexApiController* GetInstance();

    /// A gift of a confirmed pack, as the service's answer gives it.
    struct Confirmed {
        int gid;
        std::string typeName;
        int amount;
    };

    void AcceptGiftById(const std::vector<int>& gids);
    void ParseInboxData(const std::string& data);
    /// Credits the gifts of the pack that the service confirmed, by its answer when it lists what they give (the
    /// pack's others are dropped); by the service's list otherwise, which leaves out the gifts of an earlier run.
    void RewardGiftByIdPack(int packId, const std::optional<std::vector<Confirmed>>& confirmed);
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
    /// Forgets the credited gifts that a whole list, asked for after their credit, no longer holds: the service can
    /// send them no more.
    void forgetCreditedBeyond(const std::string& listed, int listNumber);
    /// Writes the packs still unconfirmed and the gift ids credited.
    void keep() const;
    /// Takes up the packs that an earlier run kept, and sends them again.
    void restoreKept();

    Gifts gifts;
    int packCount = 0;
    std::map<int, std::vector<int>> packs;
    std::map<int, std::string> packUsers;  ///< whose pack it is: the player may have changed since
    std::map<int, std::string> packKeys;   ///< what names the pack to the service
    std::set<int> credited;
    std::map<int, int> creditedAfterList;  ///< the lists asked for before a gift was credited in this run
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
    int number = 0;  ///< of its request in this run (`GiftService::listsRequested`)
};

/// The confirmation of a pack, for request type 19.
class cDoneUserDataTollvexResponse final : public cPlayfabResponse {
public:
    cDoneUserDataTollvexResponse(const engine::HttpResponse& answer, int requestedPack);

    int packId = -1;
    int requestedPack;  ///< also when the answer failed
    /// The answer's "DATA": the gifts that the service gives this pack; nothing when the answer lists none.
    std::optional<std::vector<cTollvexApiController::Confirmed>> confirmed;
};
