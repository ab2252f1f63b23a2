#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

using TProductInfo = std::map<std::string, std::string>;
using TProductList = std::vector<TProductInfo>;

enum PayResultCode : int { kPaySuccess = 0, kPayFail = 1, kPayCancel = 2 };

/// Hears the store's results on the main thread, never inside the call that asked.
class PayResultListener {
public:
    virtual void onPayResult(PayResultCode code, const std::string& message, const std::string& transactionId,
                             const std::string& text, const TProductInfo& info) = 0;
    virtual void onRequestProductsResult(int code, const TProductList& products) = 0;
    virtual void onActivateNonConsumableProduct(int code, const std::string& productId) = 0;

protected:
    ~PayResultListener() = default;
};

/// In-app billing through the Java class of the given name. A process has one store, and so one listener.
class StorePlugin {
public:
    explicit StorePlugin(const std::string& name);

    void setResultListener(PayResultListener* listener);
    void configDeveloperInfo(const std::string& info) const;
    void setDebugMode(bool on) const;
    void callFunction(const std::string& function, const std::string& parameter) const;
    void payForProduct(const TProductInfo& info) const;

    /// The store's way back, from any thread.
    static void reportPayResult(PayResultCode code, std::string message, std::string transactionId, std::string text,
                                TProductInfo info);
    static void reportProducts(int code, TProductList products);
    static void reportOwnedProduct(int code, std::string productId);

private:
    std::string className;
};

}  // namespace engine
