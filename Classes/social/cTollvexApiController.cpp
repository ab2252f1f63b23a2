#include "social/cTollvexApiController.h"

#include "Window/Window.h"
#include "Window/WindowController.h"
#include "engine/net/Md5.h"
#include "social/GiftService.h"
#include "social/playfab/cPlayfabResponseDispatcher.h"
#include "social/playfab/cPlayfabUser.h"

using namespace engine;

std::mutex GiftMutex;

namespace {

constexpr const char* kAdminGift = "Admin gift";
constexpr const char* kInboxPopup = "inbox_pop";

bool isGiftEntry(const Json& entry) {
    return entry.isObject() && entry["GID"].isInt() && entry["Amount"].isInt() && entry["Type"].isString() &&
           entry["Title"].isString() && entry["Msg"].isString();
}

}  // namespace

cTollvexGift::cTollvexGift(int gid, std::string title, std::string msg, std::string typeName, int amount)
    : gid(gid), title(std::move(title)), msg(std::move(msg)), typeName(std::move(typeName)), amount(amount) {
    valid = item.load(this->typeName, amount);
}

void cTollvexGift::AcceptOnClient() {
    if (rewarded) return;
    item.apply(kAdminGift, false);
    rewarded = true;
}

cTollvexApiController* cTollvexApiController::GetInstance() { return singleton<cTollvexApiController>(); }

cTollvexApiController::cTollvexApiController() {
    for (const auto type : {REQ_TOLLVEX_GET_USER_DATA, REQ_TOLLVEX_DONE_USER_DATA}) {
        cPlayfabResponseDispatcher::GetInstance()->AddListener(type, this, PRIORITY_MEDIUM);
    }
}

void cTollvexApiController::ParseInboxData(const std::string& data) {
    std::vector<int> deductions;
    {
        const std::scoped_lock lock(GiftMutex);
        if (const std::optional<Json> list = Json::parse(data)) {
            RemoveNotOpenedGifts();
            for (const Json& entry : list->elements()) {
                if (!isGiftEntry(entry) || gifts.contains(entry["GID"].asInt())) continue;
                auto gift = std::make_unique<cTollvexGift>(entry["GID"].asInt(), entry["Title"].asString(),
                                                           entry["Msg"].asString(), entry["Type"].asString(),
                                                           entry["Amount"].asInt());
                if (gift->amount < 0) deductions.push_back(gift->gid);
                gifts.emplace(gift->gid, std::move(gift));
            }
        }
    }
    if (!deductions.empty()) AcceptGiftById(deductions);
    resendUnconfirmedPacks();
    if (Window* inbox = WindowController::getWindow(kInboxPopup); inbox && inbox->isShown()) inbox->update();
}

void cTollvexApiController::AcceptGiftById(const std::vector<int>& gids) {
    std::vector<int> taken;
    for (const int gid : gids) {
        const auto gift = gifts.find(gid);
        if (gift == gifts.end() || !gift->second->CanSend()) continue;
        taken.push_back(gid);
        gift->second->AcceptOnServer();
    }
    if (taken.empty()) return;

    const int pack = packCount + 1;
    if (!packs.contains(pack)) {
        packs.emplace(pack, taken);
        packCount = pack;
    }
    sendPack(pack);
}

void cTollvexApiController::sendPack(int packId) {
    packsAwaited.insert(packId);
    cPlayfabUser::CurrentUser()->DoneUserDataTollvex(packs.at(packId), packId);
}

void cTollvexApiController::resendUnconfirmedPacks() {
    for (const auto& [packId, gids] : packs) {
        if (packsConfirmed.contains(packId) || packsAwaited.contains(packId)) continue;
        const bool waiting = std::ranges::any_of(gids, [this](int gid) { return gifts.contains(gid); });
        if (waiting) sendPack(packId);
    }
}

void cTollvexApiController::RewardGiftByIdPack(int packId) {
    const auto pack = packs.find(packId);
    if (pack != packs.end() && packsConfirmed.insert(packId).second) {
        for (const int gid : pack->second) {
            if (const auto gift = gifts.find(gid); gift != gifts.end()) gift->second->AcceptOnClient();
        }
    }
    const std::scoped_lock lock(GiftMutex);
    RemoveRewardedGifts();
}

void cTollvexApiController::RemoveNotOpenedGifts() {
    std::erase_if(gifts, [](const auto& entry) { return !entry.second->acceptedOnServer; });
}

void cTollvexApiController::RemoveRewardedGifts() {
    std::erase_if(gifts, [](const auto& entry) { return entry.second->rewarded; });
}

void cTollvexApiController::RemoveAllGifts() { gifts.clear(); }

void cTollvexApiController::HandlePlayfabResponse(cPlayfabResponse* response) {
    if (const auto* list = dynamic_cast<const cGetUserDataTollvexResponse*>(response)) {
        ParseInboxData(list->data);
    } else if (const auto* done = dynamic_cast<const cDoneUserDataTollvexResponse*>(response)) {
        packsAwaited.erase(done->requestedPack);
        RewardGiftByIdPack(done->packId);
    }
}

std::string GenerateTollvexSecretKey(const std::string& userId) {
    return md5Hex(GiftServiceSettings::current().secret + userId);
}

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
    if (const Json list = Json::parse(answer.body).value_or(Json())["DATA"]; list.isArray()) data = list.dump();
}

cDoneUserDataTollvexResponse::cDoneUserDataTollvexResponse(const HttpResponse& answer, int requestedPack)
    : cPlayfabResponse(false, REQ_TOLLVEX_DONE_USER_DATA), requestedPack(requestedPack) {
    const Json body = Json::parse(answer.body).value_or(Json());
    ok = CheckHttpResponse(answer) && body["STAT"].isString() && body["STAT"].asString() == "1" && requestedPack > 0;
    if (ok) packId = requestedPack;
}
