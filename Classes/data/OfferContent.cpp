/*
 * Turns the content's JSON blocks for blockers, playing on and the store into structs, and writes
 * them back. An update hands the block to BaseContent and then replaces the lists as a whole,
 * while getJson starts from the versioned object and leaves out empty lists. Playing on and the
 * store keep separate lists for free and paying players, chosen at lookup. Lookups return pointers
 * into those lists, so a pointer must not be kept across an update.
 */
#include "data/OfferContent.h"

#include "game/PlayerInventory.h"

using namespace engine;

namespace {

constexpr auto kMovesWord = "moves";

template <class Entry>
std::vector<Entry> loadList(const Json& array) {
    std::vector<Entry> list;
    // An element takes its place in the list before it is loaded, so positions match those in the
    // array.
    for (const Json& element : array.elements()) list.emplace_back().load(element);
    return list;
}

std::vector<Item> loadPrice(const Json& array) {
    std::vector<Item> items;
    for (const Json& element : array.elements()) items.emplace_back().loadPrice(element);
    return items;
}

/// An empty list is left out.
template <class Entry>
void writeList(Json& object, std::string_view key, const std::vector<Entry>& list) {
    if (list.empty()) return;
    Json array = Json::array();
    for (const Entry& entry : list) array.push(entry.getJson());
    object.set(key, std::move(array));
}

// The index is the position within one list, and both lists count from 0, so it names a product
// only together with the list it came from.
std::vector<BankItem> loadBankItems(const Json& array) {
    std::vector<BankItem> items = loadList<BankItem>(array);
    for (int index = 0; BankItem & item : items) item.index = index++;
    return items;
}

}  // namespace

void PaywallParam::load(const Json& json) {
    price = loadPrice(json["p"]);
    type = json["t"].asString();
    id = json["id"].asInt();
    cs = json["cs"].asInt();
}

Json PaywallParam::getJson() const {
    Json json = Json::object();
    if (id >= 0) json.set("id", id);
    writeList(json, "p", price);
    if (!type.empty()) json.set("t", type);
    if (cs > 0) json.set("cs", cs);
    return json;
}

PaywallType PaywallParam::getPaywallType() const {
    if (type == "friends") return PaywallType::Friends;
    return type == "hard_levels" ? PaywallType::HardLevels : PaywallType::None;
}

void PaywallContent::update(const Json& json) {
    BaseContent::update(json);
    params = loadList<PaywallParam>(json["l"]);
    pt = json["pt"].asInt();
    frid = json["frid"].asInt();
}

Json PaywallContent::getJson() const {
    Json json = versionedJson();
    json.set("frid", frid);
    json.set("pt", pt);
    writeList(json, "l", params);
    return json;
}

void PlayOnParam::load(const Json& json) {
    price = loadPrice(json["p"]);
    rewards = loadList<Item>(json["r"]);
    id = json["id"].asInt();
}

Json PlayOnParam::getJson() const {
    Json json = Json::object();
    if (id >= 0) json.set("id", id);
    writeList(json, "r", rewards);
    writeList(json, "p", price);
    return json;
}

// Points into rewards at the first moves entry, or is null when the offer has none. The pointer is
// valid until rewards changes.
const Item* PlayOnParam::getMoves() const {
    const auto found = std::ranges::find(rewards, kMovesWord, &Item::getWord);
    return found != rewards.end() ? &*found : nullptr;
}

std::vector<Item> PlayOnParam::getRewardsWithoutMoves() const {
    std::vector<Item> others = rewards;
    std::erase_if(others, [](const Item& item) { return item.getWord() == kMovesWord; });
    return others;
}

void PlayOnContent::update(const Json& json) {
    BaseContent::update(json);
    freeParams = loadList<PlayOnParam>(json["f"]);
    payingParams = loadList<PlayOnParam>(json["p"]);
    // A block without wg has to drop the guarantee of the previous update, which would otherwise
    // stay.
    winGuarantee.reset();
    if (json["wg"].isObject()) winGuarantee.emplace().load(json["wg"]);
}

Json PlayOnContent::getJson() const {
    Json json = versionedJson();
    if (winGuarantee) json.set("wg", winGuarantee->getJson());
    writeList(json, "f", freeParams);
    writeList(json, "p", payingParams);
    return json;
}

const PlayOnParam* PlayOnContent::getParam(int index, bool paying) const {
    const std::vector<PlayOnParam>& params = paying ? payingParams : freeParams;
    // An empty list has to be ruled out first, as the clamp would get an upper bound of -1. With
    // three offers, index 5 gives offer 2 and index -1 gives offer 0.
    if (params.empty()) return nullptr;
    return &params[std::clamp(index, 0, static_cast<int>(params.size()) - 1)];
}

void BankItem::load(const Json& json) {
    rewards = loadList<Item>(json["r"]);
    productId = json["s_a"].asString();
    type = json["t"].asInt();
    bestOffer = json["b_o"].asBool();
    popular = json["pl"].asBool();
    noAds = json["n_a"].asBool();
    starterPack = json["s_p"].asBool();
    priceUsd = json["v"].asDouble();
    priceKrw = json["v_krw"].asDouble();
    // Both start as the content's text. setDefaultText later replaces defaultText alone, and
    // getJson writes contentText, so the store's local price does not end up in the content.
    defaultText = contentText = json["d_t"].asString();
}

Json BankItem::getJson() const {
    Json json = Json::object();
    if (!productId.empty()) {
        json.set("s_a", productId);
        json.set("s_ios", productId);
    }
    if (!contentText.empty()) json.set("d_t", contentText);
    if (priceUsd > 0) json.set("v", priceUsd);
    if (priceKrw > 0) json.set("v_krw", priceKrw);
    if (type > 0) json.set("t", type);
    if (popular) json.set("pl", true);
    if (bestOffer) json.set("b_o", true);
    if (noAds) json.set("n_a", true);
    if (starterPack) json.set("s_p", true);
    writeList(json, "r", rewards);
    return json;
}

void BankItem::apply(const std::string& reason, bool isPurchase) const {
    for (const Item& reward : rewards) {
        reward.apply(reason, isPurchase);
        // Coins from a starter pack are not logged as a coin purchase; the pack is announced by
        // its own event, once its rewards are credited.
        if (isPurchase && !starterPack && reward.getResourceType() == InventoryResourceType::Coins) {
            PlayerInventory::logEventCoinsBuySuccess(reward.getCount());
        }
    }
    if (isPurchase && starterPack) events().dispatch("starter_pack_purchased");
}

void BankContent::update(const Json& json) {
    BaseContent::update(json);
    freeItems = loadBankItems(json["f"]);
    payingItems = loadBankItems(json["p"]);
}

// Assigning an empty object, as the other contents do, would also reset paying and so switch the
// player to the free list.
void BankContent::clear() { update(Json()); }

Json BankContent::getJson() const {
    Json json = versionedJson();
    writeList(json, "f", freeItems);
    writeList(json, "p", payingItems);
    return json;
}

BankItem* BankContent::getBankItem(int index) {
    std::vector<BankItem>& items = getItems();
    const auto found = std::ranges::find(items, index, &BankItem::index);
    return found != items.end() ? &*found : nullptr;
}
