/*
 * Takes the publisher's gifts from the fetched list to the player's credit. A list answer fills
 * the gift map, taking gifts groups them into a pack that is recorded on the device and then sent,
 * and the pack's confirmation credits them and clears them from the map. The gift map, the three
 * pack maps, the sets of confirmed and awaited packs and the credited ids are shared by these
 * steps. A pack has an entry under the same id in all three pack maps, which the lookups with at()
 * rely on.
 */
#include "social/cTollvexApiController.h"

#include "Window/Window.h"
#include "Window/WindowController.h"
#include "data/PlayerData.h"
#include "engine/net/Md5.h"
#include "social/GiftService.h"
#include "social/playfab/Guid.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabUser.h"

using namespace engine;

std::mutex GiftMutex;

namespace {

constexpr const char* kAdminGift = "Admin gift";
constexpr const char* kInboxPopup = "inbox_pop";
constexpr size_t kMaxPackKey = 64;

// A pack is restored only with a user and a key of 1 to 64 characters; the gifts inside are
// checked one by one later.
bool isKeptPack(const Json& pack) {
    return pack["user"].isString() && pack["key"].isString() && !pack["key"].asString().empty() &&
           pack["key"].asString().size() <= kMaxPackKey;
}

bool isGiftEntry(const Json& entry) {
    return entry.isObject() && entry["GID"].isInt() && entry["Amount"].isInt() && entry["Type"].isString() &&
           entry["Title"].isString() && entry["Msg"].isString();
}

}  // namespace

cTollvexGift::cTollvexGift(int gid, std::string title, std::string msg, std::string typeName, int amount)
    : gid(gid), title(std::move(title)), msg(std::move(msg)), typeName(std::move(typeName)), amount(amount) {
    // The parameter was moved from above, so the name must be read from the member.
    valid = item.load(this->typeName, amount);
}

void cTollvexGift::AcceptOnClient() {
    if (rewarded) return;
    item.apply(kAdminGift, false);
    rewarded = true;
}

cTollvexApiController* cTollvexApiController::GetInstance() { return singleton<cTollvexApiController>(); }

// The listeners are added before the kept packs go out, so that their answers find a handler.
cTollvexApiController::cTollvexApiController() {
    for (const auto type : {REQ_TOLLVEX_GET_USER_DATA, REQ_TOLLVEX_DONE_USER_DATA}) {
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, PRIORITY_MEDIUM);
    }
    restoreKept();
}

void cTollvexApiController::restoreKept() {
    const Json kept = Json::parse(PlayerData::getKey(PlayerData::KEY_PUBLISHER_GIFTS)).value_or(Json());
    // The credited ids are read before the packs, because a pack's gift that was already credited
    // must be skipped below.
    for (const Json& gid : kept["credited"].elements()) {
        if (gid.isInt()) credited.insert(gid.asInt());
    }
    for (const Json& pack : kept["packs"].elements()) {
        // Without its key the service would confirm nothing to it.
        if (!isKeptPack(pack)) continue;
        std::vector<int> gids;
        for (const Json& entry : pack["gifts"].elements()) {
            const int gid = entry["gid"].asInt();
            if (!entry["gid"].isInt() || gifts.contains(gid) || credited.contains(gid)) continue;
            // What it gives comes with the confirmation; the kept type and amount only name it meanwhile.
            auto gift = std::make_unique<cTollvexGift>(gid, "", "", entry["type"].asString(), entry["amount"].asInt());
            gift->kept = true;
            // Marked as taken, the gift stays out of the inbox and survives
            // RemoveNotOpenedGifts(), and a list that names it again cannot replace it.
            gift->AcceptOnServer();
            gids.push_back(gid);
            gifts.emplace(gid, std::move(gift));
        }
        if (gids.empty()) continue;
        // Pack ids count anew in every run.
        packCount += 1;
        packs.emplace(packCount, std::move(gids));
        packUsers.emplace(packCount, pack["user"].asString());
        packKeys.emplace(packCount, pack["key"].asString());
    }
    for (const auto& [packId, gids] : packs) sendPack(packId);
}

// Builds the record anew from memory and overwrites the stored one. Confirmed packs, rewarded
// gifts and packs left without gifts drop out of it, so it must be called after a change to the
// packs or the credited ids.
void cTollvexApiController::keep() const {
    Json unconfirmed = Json::array();
    for (const auto& [packId, gids] : packs) {
        if (packsConfirmed.contains(packId)) continue;
        Json items = Json::array();
        for (const int gid : gids) {
            const auto gift = gifts.find(gid);
            if (gift == gifts.end() || gift->second->rewarded) continue;
            items.push(
                Json::object({{"gid", gid}, {"type", gift->second->typeName}, {"amount", gift->second->amount}}));
        }
        if (items.size() > 0) {
            unconfirmed.push(
                Json::object({{"user", packUsers.at(packId)}, {"key", packKeys.at(packId)}, {"gifts", items}}));
        }
    }
    const Json kept =
        Json::object({{"packs", unconfirmed}, {"credited", Json::array({credited.begin(), credited.end()})}});
    PlayerData::saveKey(PlayerData::KEY_PUBLISHER_GIFTS, kept.dump());
}

// Drops a credited id only when a list requested after the credit lacks it. With a gift credited
// after 3 requests, list 3 may have been on its way and proves nothing, while list 4 without the
// gift lets its id go. An id from an earlier run has no number here, so the first successful list
// decides.
void cTollvexApiController::forgetCreditedBeyond(const std::string& listed, int listNumber) {
    std::set<int> still;
    const Json list = Json::parse(listed).value_or(Json());
    for (const Json& entry : list.elements()) {
        if (entry["GID"].isInt()) still.insert(entry["GID"].asInt());
    }
    const size_t before = credited.size();
    std::erase_if(credited, [&](int gid) {
        const auto at = creditedAfterList.find(gid);
        const bool askedAfter = at == creditedAfterList.end() || listNumber > at->second;
        return askedAfter && !still.contains(gid);
    });
    // The record is rewritten only if an id was dropped.
    if (credited.size() != before) keep();
}

// Replaces the gifts not yet taken with those of the list, keeping the ones whose pack is pending.
// Text that does not parse leaves the map alone. The inner scope releases the mutex before packs
// are sent and the inbox is refreshed, since a std::mutex must not be locked twice by one thread.
void cTollvexApiController::ParseInboxData(const std::string& data) {
    std::vector<int> deductions;
    {
        const std::scoped_lock lock(GiftMutex);
        if (const std::optional<Json> list = Json::parse(data)) {
            RemoveNotOpenedGifts();
            for (const Json& entry : list->elements()) {
                const int gid = entry["GID"].asInt();
                // The check against the map also drops an id that the same list holds twice.
                if (!isGiftEntry(entry) || gifts.contains(gid) || credited.contains(gid)) continue;
                auto gift = std::make_unique<cTollvexGift>(entry["GID"].asInt(), entry["Title"].asString(),
                                                           entry["Msg"].asString(), entry["Type"].asString(),
                                                           entry["Amount"].asInt());
                // A deduction, such as an amount of -50, is not offered in the inbox, so it is
                // taken here without the player.
                if (gift->amount < 0) deductions.push_back(gift->gid);
                gifts.emplace(gift->gid, std::move(gift));
            }
        }
    }
    if (!deductions.empty()) AcceptGiftById(deductions);
    // The deductions' pack is already marked as awaited at this point and is not sent twice.
    resendUnconfirmedPacks();
    if (Window* inbox = WindowController::getWindow(kInboxPopup); inbox && inbox->isShown()) inbox->update();
}

// Takes the gifts that can still be taken and sends them as one pack. Unknown, invalid, already
// taken or credited ids are passed over, and an id repeated in the argument fails CanSend() the
// second time. If nothing is left, no pack is made.
void cTollvexApiController::AcceptGiftById(const std::vector<int>& gids) {
    std::vector<int> taken;
    for (const int gid : gids) {
        const auto gift = gifts.find(gid);
        if (gift == gifts.end() || !gift->second->CanSend() || credited.contains(gid)) continue;
        taken.push_back(gid);
        gift->second->AcceptOnServer();
    }
    if (taken.empty()) return;

    const int pack = packCount + 1;
    if (!packs.contains(pack)) {
        packs.emplace(pack, taken);
        packUsers.emplace(pack, cPlayfabUser::CurrentUser()->GetPlayfabId());
        // The key is made once per pack and reused when it is sent again, so the service can
        // recognise the pack.
        packKeys.emplace(pack, GuidGenerator::newGuid().str());
        packCount = pack;
    }
    // Kept before it goes: the service takes the gifts as it answers.
    keep();
    packsAwaited.insert(pack);
    cPlayfabUser::CurrentUser()->DoneUserDataTollvex(packs.at(pack), pack, packKeys.at(pack));
}

// The pack must already be in the pack maps: at() throws for an unknown id.
void cTollvexApiController::sendPack(int packId) {
    // A kept pack goes again for the player who took it, whoever is logged in now.
    packsAwaited.insert(packId);
    const auto user = packUsers.find(packId);
    GiftService::TollvexDoneUserData(user == packUsers.end() ? "" : user->second, packs.at(packId), packId,
                                     packKeys.at(packId));
}

void cTollvexApiController::resendUnconfirmedPacks() {
    for (const auto& [packId, gids] : packs) {
        if (packsConfirmed.contains(packId) || packsAwaited.contains(packId)) continue;
        // A pack with none of its gifts left in the map has nothing to credit and is not asked
        // about again.
        const bool waiting = std::ranges::any_of(gids, [this](int gid) { return gifts.contains(gid); });
        if (waiting) sendPack(packId);
    }
}

void cTollvexApiController::RewardGiftByIdPack(int packId, const std::optional<std::vector<Confirmed>>& confirmed) {
    const auto pack = packs.find(packId);
    // The insert succeeds only for the first confirmation of a pack, so a repeated one goes
    // straight to the clean-up.
    if (pack != packs.end() && packsConfirmed.insert(packId).second) {
        for (const int gid : pack->second) {
            const auto gift = gifts.find(gid);
            if (gift == gifts.end()) continue;
            // A gift that the service gives this pack no more is dropped, and so is one that only the device's
            // record describes when the answer does not; one listed again by an answer that was on its way is not
            // credited twice.
            const Confirmed* given = nullptr;
            if (confirmed) {
                const auto found = std::ranges::find(*confirmed, gid, &Confirmed::gid);
                given = found == confirmed->end() ? nullptr : &*found;
            }
            // If a pack holds gifts 7 and 8 and the answer lists only 7, then 7 is credited and 8
            // is dropped. Without a list in the answer, both are credited as the service's list
            // described them, unless they were restored from the device.
            const bool gives = confirmed ? given != nullptr : !gift->second->kept;
            if (gives && credited.insert(gid).second) {
                creditedAfterList[gid] = GiftService::listsRequested();
                if (given) {
                    // The gift is rebuilt so that the type and amount credited are the answer's;
                    // only the title and message carry over.
                    gift->second = std::make_unique<cTollvexGift>(gid, gift->second->title, gift->second->msg,
                                                                  given->typeName, given->amount);
                    gift->second->AcceptOnServer();
                }
                gift->second->AcceptOnClient();
            }
            // Dropped gifts are marked too, or they would stay in the map as taken and never be
            // removed below.
            gift->second->rewarded = true;
        }
        keep();
    }
    const std::scoped_lock lock(GiftMutex);
    RemoveRewardedGifts();
}

// Does not lock: ParseInboxData() calls it with the mutex already held.
void cTollvexApiController::RemoveNotOpenedGifts() {
    std::erase_if(gifts, [](const auto& entry) { return !entry.second->acceptedOnServer; });
}

void cTollvexApiController::RemoveRewardedGifts() {
    std::erase_if(gifts, [](const auto& entry) { return entry.second->rewarded; });
}

// The packs and the credited ids stay, so a gift credited before is still refused when it is
// listed again.
void cTollvexApiController::RemoveAllGifts() { gifts.clear(); }

void cTollvexApiController::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (const auto* list = dynamic_cast<const cGetUserDataTollvexResponse*>(response)) {
        // A failed answer carries an empty list, which would make the credited ids look as if the
        // service had dropped them.
        if (list->ok) forgetCreditedBeyond(list->data, list->number);
        ParseInboxData(list->data);
    } else if (const auto* done = dynamic_cast<const cDoneUserDataTollvexResponse*>(response)) {
        // Cleared on failure too, so that the next fetch can send the pack again. A failed answer
        // has pack id -1, which matches no pack because ids start at 1.
        packsAwaited.erase(done->requestedPack);
        RewardGiftByIdPack(done->packId, done->confirmed);
    }
}

std::string GenerateTollvexSecretKey(const std::string& userId) {
    return md5Hex(GiftServiceSettings::current().secret + userId);
}

// With "," the numbers 4, 7 and 12 give "4,7,12"; no numbers give an empty text.
std::string Implode(const std::string& separator, const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) text += separator;
        text += std::to_string(number);
    }
    return text;
}

bool CheckHttpResponse(const HttpResponse& answer) {
    if (!answer.succeeded()) return false;
    const std::optional<Json> body = Json::parse(answer.body);
    return body && body->isObject();
}

cGetUserDataTollvexResponse::cGetUserDataTollvexResponse(const HttpResponse& answer)
    : cPlayfabResponse(CheckHttpResponse(answer), REQ_TOLLVEX_GET_USER_DATA) {
    if (!ok) return;
    log("gift list: %s", answer.body.c_str());
    // Only the array under "DATA" is passed on, written back to text for ParseInboxData().
    if (const Json list = Json::parse(answer.body).value_or(Json())["DATA"]; list.isArray()) data = list.dump();
}

cDoneUserDataTollvexResponse::cDoneUserDataTollvexResponse(const HttpResponse& answer, int requestedPack)
    : cPlayfabResponse(false, REQ_TOLLVEX_DONE_USER_DATA), requestedPack(requestedPack) {
    const Json body = Json::parse(answer.body).value_or(Json());
    // "STAT" must be the text "1"; a number 1 does not confirm the pack.
    ok = CheckHttpResponse(answer) && body["STAT"].isString() && body["STAT"].asString() == "1" && requestedPack > 0;
    if (!ok) return;
    packId = requestedPack;
    if (!body.has("DATA")) return;
    // Set even if "DATA" proves empty: an empty list credits nothing, while a missing one lets the
    // gifts be credited by the service's list.
    confirmed.emplace();
    for (const Json& gift : body["DATA"].elements()) {
        // An entry that fails this check is left out, so its gift counts as not given.
        if (gift["GID"].isInt() && gift["Type"].isString() && gift["Amount"].isInt()) {
            confirmed->push_back({gift["GID"].asInt(), gift["Type"].asString(), gift["Amount"].asInt()});
        }
    }
}
