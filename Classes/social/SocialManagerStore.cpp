// Purchases for money: the store's results become the rewards of bank items.

#include "Bank/StoreOffers.h"
#include "Bank/WindowBank.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/ContentController.h"
#include "data/PlayerData.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr const char* kProductIdKey = "IAPId";
constexpr int kProductsReceived = 0;
constexpr auto kFinishPurchase = "finishPurchase";
constexpr auto kRestorePurchases = "restoreCompletedTransactions";
// A transaction stays listed only from its credit until the store has heard that it is finished.
constexpr size_t kCreditedKept = 64;

std::vector<BankItem>& bankItems() { return ContentController::getInstance()->bankContent.getItems(); }

BankItem* findBankItem(const std::string& productId) {
    const auto found = std::ranges::find(bankItems(), productId, &BankItem::productId);
    return !productId.empty() && found != bankItems().end() ? &*found : nullptr;
}

std::string valueOf(const TProductInfo& info, const std::string& key) {
    const auto found = info.find(key);
    return found != info.end() ? found->second : std::string();
}

/// Any purchase ends the ads, so a paying player has nothing to gain from this product.
bool isNeedless(const std::string& productId) {
    return productId == SocialManager::PRODUCT_ID_NO_ADS && UserProfileSave::getInstance()->paying_user;
}

/// Both records of the credited transactions: they are written together, and what either holds counts.
constexpr const char* kCreditedRecords[] = {PlayerData::KEY_STORE_TRANSACTIONS,
                                            PlayerData::KEY_STORE_TRANSACTIONS_COPY};

/// The transactions whose goods are credited and stored, but which the store may not yet know to be finished: the
/// store reports such a purchase again at the next start, and it must not be credited twice, even when one of the
/// records is damaged.
std::vector<std::string> creditedTransactions() {
    std::vector<std::string> ids;
    for (const char* record : kCreditedRecords) {
        const Json stored = Json::parse(PlayerData::getKey(record, "[]")).value_or(Json());
        for (const Json& id : stored.elements()) {
            if (id.isString() && std::ranges::find(ids, id.asString()) == ids.end()) ids.push_back(id.asString());
        }
    }
    return ids;
}

void storeCreditedTransactions(std::vector<std::string> ids) {
    if (ids.size() > kCreditedKept) ids.erase(ids.begin(), ids.end() - kCreditedKept);
    const std::string list = Json::array({ids.begin(), ids.end()}).dump();
    for (const char* record : kCreditedRecords) PlayerData::saveKey(record, list);
}

bool isCredited(const std::string& transactionId) {
    const std::vector<std::string> credited = creditedTransactions();
    return std::ranges::find(credited, transactionId) != credited.end();
}

}  // namespace

void SocialManager::updatePurchases() {
    std::vector<std::string> productIds;
    for (const BankItem& item : bankItems()) productIds.push_back(item.productId);
    iapPlugin.callFunction("getInventories", join(productIds, ","));
}

void SocialManager::payRequest(const std::string& productId) {
    log("payRequest: %s", productId.c_str());
    iapPlugin.payForProduct({{kProductIdKey, productId}});
}

void SocialManager::paymentCompleted(const std::string& productId) {
    if (const BankItem* item = findBankItem(productId)) creditPayment(*item, "");
}

void SocialManager::restoreCompletedTransactions() { iapPlugin.callFunction(kRestorePurchases, ""); }

void SocialManager::onPayResult(PayResultCode code, const std::string& message, const std::string& transactionId,
                                const std::string&, const TProductInfo& info) {
    log("SocialManager::onPayResult");
    // A cancelled or failed payment took no money, so it gives nothing.
    if (code == kPayCancel) return log("SocialManager::onPayResult == kPayCancel");
    if (code != kPaySuccess) return log("SocialManager::onPayResult FAIL msg: %s", message.c_str());

    // The rest of the information may hold a receipt, which has no place in a log.
    const std::string productId = valueOf(info, kProductIdKey);
    if (productId.empty()) return;
    log("SocialManager::onPayResult OK productId: %s", productId.c_str());

    // A purchase that the store reports again, after a restart that came before it heard of its end, is credited once.
    if (!transactionId.empty() && isCredited(transactionId)) return finishWhenStored(transactionId);
    for (const BankItem& item : bankItems()) {
        log("check bank sku: %s", item.productId.c_str());
        if (item.productId != productId) continue;
        if (productId == PRODUCT_ID_NO_ADS) {
            log("SocialManager::onPayResult PRODUCT_ID_NO_ADS");
            WindowController::closeById("no_ads_pop");
        }
        if (!isNeedless(productId)) creditPayment(item, transactionId);
    }
    if (transactionId.empty()) return;
    std::vector<std::string> credited = creditedTransactions();
    credited.push_back(transactionId);
    storeCreditedTransactions(std::move(credited));
    GameController::getInstance()->updateTransactions();
    finishWhenStored(transactionId);
}

void SocialManager::finishWhenStored(const std::string& transactionId) {
    // The goods are stored at the end of the frame; only then may the store forget the purchase.
    scheduler().post([this, transactionId] {
        if (!settings().isStored()) return finishWhenStored(transactionId);
        iapPlugin.callFunction(kFinishPurchase, transactionId);
        std::vector<std::string> credited = creditedTransactions();
        std::erase(credited, transactionId);
        storeCreditedTransactions(std::move(credited));
    });
}

void SocialManager::onRequestProductsResult(int code, const TProductList& products) {
    log("SocialManager::onRequestProductsResult code=%i", code);
    if (code != kProductsReceived) return;
    log("SocialManager::onRequestProductsResult size: %i", static_cast<int>(products.size()));

    for (const TProductInfo& product : products) {
        BankItem* item = findBankItem(valueOf(product, "productId"));
        if (!item) continue;
        item->setDefaultText(valueOf(product, "productLocalPrice"));
        item->setProductName(valueOf(product, "productName"));
        item->setProductPrice(valueOf(product, "productPrice"));
    }
    WindowBank::updateSlots();
    WindowNoAds::updateButton();
}

void SocialManager::onActivateNonConsumableProduct(int, const std::string& productId) {
    log("SocialManager::onActivateNonConsumableProduct %s", productId.c_str());
    const BankItem* item = findBankItem(productId);
    if (!item) return;
    log("SocialManager::onActivateNonConsumableProduct activate 1");
    if (isNeedless(productId)) return;

    item->apply("restore", false);
    UserProfileSave::getInstance()->setPayingUser(true);
    GameController::getInstance()->updateTransactions();
    log("SocialManager::onActivateNonConsumableProduct activate 2");
}

void SocialManager::creditPayment(const BankItem& item, const std::string& transactionId) {
    item.apply("payment", true);
    // Whichever way its purchase arrives, the pack is sold once.
    if (item.starterPack) PlayerData::getInstance()->endStarterPack();
    PlayerInventory::logBankComplete(item, transactionId);
    UserProfileSave::getInstance()->setPayingUser(true);
}
