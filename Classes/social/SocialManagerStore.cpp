// Purchases for money: the store's results become the rewards of bank items.

#include "Bank/WindowBank.h"
#include "Window/PendingWindows.h"
#include "Window/WindowController.h"
#include "app/GameController.h"
#include "data/ContentController.h"
#include "data/UserProfileSave.h"
#include "game/PlayerInventory.h"
#include "social/SocialManager.h"

using namespace engine;

namespace {

constexpr const char* kProductIdKey = "IAPId";
constexpr int kProductsReceived = 0;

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

void SocialManager::onPayResult(PayResultCode code, const std::string& message, const std::string& transactionId,
                                const std::string&, const TProductInfo& info) {
    log("SocialManager::onPayResult");
    if (code == kPayCancel) return log("SocialManager::onPayResult == kPayCancel");
    if (code != kPaySuccess) return log("SocialManager::onPayResult FAIL msg: %s", message.c_str());

    // The rest of the information may hold a receipt, which has no place in a log.
    const std::string productId = valueOf(info, kProductIdKey);
    if (productId.empty()) return;
    log("SocialManager::onPayResult OK productId: %s", productId.c_str());

    for (const BankItem& item : bankItems()) {
        log("check bank sku: %s", item.productId.c_str());
        if (item.productId != productId) continue;
        if (productId == PRODUCT_ID_NO_ADS) {
            log("SocialManager::onPayResult PRODUCT_ID_NO_ADS");
            WindowController::closeById("no_ads_pop");
        }
        if (!isNeedless(productId)) creditPayment(item, transactionId);
    }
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
    PlayerInventory::logBankComplete(item, transactionId);
    UserProfileSave::getInstance()->setPayingUser(true);
}
