/*
 * Sells the products of a text catalogue and reports each outcome through StorePlugin. Purchases
 * and ownership are read from two text files at every call, so the object itself holds only the
 * prices and the chosen answer. `pay` records a purchase as pending and `finish` marks it; until
 * then each `reportProducts` reports it as paid once more.
 */
#include "tools/drive/SandboxStore.h"

#include <fstream>

#include "engine/Engine.h"

using namespace engine;

namespace {

constexpr auto kNonConsumableSuffix = ".adsoff";
// One file, written in one step, so that a kill leaves a purchase either made or not.
constexpr auto kPurchases = "store-purchases";
constexpr auto kOwned = "store-owned";
constexpr int kSuccess = 0;

std::string pathOf(const std::string& name) { return files().getWritablePath() + name; }

}  // namespace

SandboxStore::SandboxStore() {
    std::ifstream catalogue(VELMORA_STORE_CATALOGUE);
    for (std::string line; std::getline(catalogue, line);) {
        // The first `=` splits the line, so a price may hold further ones. If an id comes twice,
        // the later line wins; without a readable catalogue no product has a price and every
        // payment is turned down.
        const size_t equals = line.find('=');
        if (line.starts_with('#') || equals == line.npos) continue;
        prices[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

void SandboxStore::reportProducts(const std::string& commaSeparatedIds) const {
    TProductList products;
    for (const std::string& id : split(commaSeparatedIds, ',')) {
        const auto price = prices.find(id);
        // Ids that the catalogue lacks are left out of the answer without an error.
        if (price == prices.end()) continue;
        products.push_back({{"productId", id},
                            {"productName", id},
                            {"productLocalPrice", price->second},
                            {"productPrice", price->second}});
    }
    StorePlugin::reportProducts(kSuccess, products);
    for (const Purchase& purchase : purchases()) {
        if (purchase.finished) continue;
        StorePlugin::reportPayResult(kPaySuccess, "", purchase.transactionId, "", {{"IAPId", purchase.productId}});
    }
    restore();
}

void SandboxStore::pay(const std::string& productId) {
    // An unknown product fails even while `answer` is success, and then with the declined message;
    // a chosen cancel stays a cancel for any id.
    if (answer != kPaySuccess || !prices.contains(productId)) {
        const char* message = answer == kPayCancel ? "cancelled by the player" : "the payment was declined";
        StorePlugin::reportPayResult(answer == kPayCancel ? kPayCancel : kPayFail, message, "", "",
                                     {{"IAPId", productId}});
        return;
    }
    std::vector<Purchase> made = purchases();
    // Records are marked but never removed, so the count gives a fresh id: after two purchases
    // comes `sandbox-3`.
    const Purchase purchase{format("sandbox-%zu", made.size() + 1), productId};
    made.push_back(purchase);
    // Written before the result is reported, so a purchase that the game has heard of is already
    // on disk.
    write(made);
    if (productId.ends_with(kNonConsumableSuffix)) files().write(pathOf(kOwned), productId);
    StorePlugin::reportPayResult(kPaySuccess, "", purchase.transactionId, "", {{"IAPId", productId}});
}

void SandboxStore::finish(const std::string& transactionId) {
    std::vector<Purchase> made = purchases();
    // `|=` keeps earlier purchases finished; an unknown id changes none.
    for (Purchase& purchase : made) purchase.finished |= purchase.transactionId == transactionId;
    write(made);
}

void SandboxStore::restore() const {
    for (const std::string& id : owned()) StorePlugin::reportOwnedProduct(kSuccess, id);
}

std::vector<std::string> SandboxStore::owned() {
    const auto text = files().read(pathOf(kOwned));
    return text && !text->empty() ? std::vector<std::string>{*text} : std::vector<std::string>{};
}

std::vector<SandboxStore::Purchase> SandboxStore::purchases() {
    std::vector<Purchase> made;
    const auto text = files().read(pathOf(kPurchases));
    for (const std::string& line : split(text.value_or(""), '\n')) {
        const std::vector<std::string> fields = split(line, ' ');
        // Skips the empty piece after the last newline. Ids must hold no space, or their line has
        // more than three fields and is dropped.
        if (fields.size() == 3) made.push_back({fields[0], fields[1], fields[2] == "finished"});
    }
    return made;
}

void SandboxStore::write(const std::vector<Purchase>& purchases) {
    std::string text;
    for (const Purchase& purchase : purchases) {
        text += purchase.transactionId + ' ' + purchase.productId + (purchase.finished ? " finished\n" : " pending\n");
    }
    files().write(pathOf(kPurchases), text);
}
