/*
 * Connects the native side with a store plug-in in Java, in both directions. Requests leave
 * through `java::callVoid` as static calls on the plug-in's class, and their outcome is not
 * returned. Results come in through the `Java_` functions at the end, which copy the Java texts
 * into native values and pass them to the `report` methods. `deliver` then posts them to the
 * scheduler, from where the one shared listener gets them.
 */
#include "engine/java/StorePlugin.h"

#include "engine/java/Java.h"
#include "engine/java/Jni.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr const char* kPluginPackage = "com/Quenbury/plugin/";

PayResultListener* resultListener = nullptr;

// The listener is looked up when the posted task runs, so one set in the meantime gets the result,
// and with none set the result is dropped.
void deliver(std::function<void(PayResultListener&)> result) {
    scheduler().post([result = std::move(result)] {
        if (resultListener) result(*resultListener);
    });
}

// A map crosses the border as an array of keys and values in turn.

std::vector<std::string> flatten(const TProductInfo& info) {
    std::vector<std::string> texts;
    for (const auto& [key, value] : info) texts.insert(texts.end(), {key, value});
    return texts;
}

TProductInfo toInfo(JNIEnv* env, jobjectArray pairs) {
    const std::vector<std::string> texts = java::toNative(env, pairs);
    TProductInfo info;
    // Texts are taken two by two, and a last key without a value is left out: a, 1, b gives just a
    // = 1.
    for (size_t i = 0; i + 1 < texts.size(); i += 2) info.emplace(texts[i], texts[i + 1]);
    return info;
}

}  // namespace

StorePlugin::StorePlugin(const std::string& name) : className(kPluginPackage + name) {}

void StorePlugin::setResultListener(PayResultListener* listener) { resultListener = listener; }

void StorePlugin::configDeveloperInfo(const std::string& info) const {
    java::callVoid(className, "configDeveloperInfo", {info});
}

void StorePlugin::setDebugMode(bool on) const { java::callVoid(className, "setDebugMode", {on}); }

// The function must be a static Java method that takes one string and returns nothing, or the
// lookup finds no match.
void StorePlugin::callFunction(const std::string& function, const std::string& parameter) const {
    java::callVoid(className, function, {parameter});
}

void StorePlugin::payForProduct(const TProductInfo& info) const {
    java::callVoid(className, "payForProduct", {flatten(info)});
}

void StorePlugin::reportPayResult(PayResultCode code, std::string message, std::string transactionId, std::string text,
                                  TProductInfo info) {
    // Captured by copy, because the task may run after the parameters are gone.
    deliver([=](PayResultListener& listener) { listener.onPayResult(code, message, transactionId, text, info); });
}

void StorePlugin::reportProducts(int code, TProductList products) {
    deliver([=](PayResultListener& listener) { listener.onRequestProductsResult(code, products); });
}

void StorePlugin::reportOwnedProduct(int code, std::string productId) {
    deliver([=](PayResultListener& listener) { listener.onActivateNonConsumableProduct(code, productId); });
}

extern "C" {

// The name encodes the Java package, class and method, by which the virtual machine finds the
// function, so a rename on one side alone breaks the link.
JNIEXPORT void JNICALL Java_com_Quenbury_plugin_StoreResults_onPayResult(JNIEnv* env, jclass, jint code,
                                                                         jstring message, jstring transactionId,
                                                                         jstring text, jobjectArray info) {
    StorePlugin::reportPayResult(static_cast<PayResultCode>(code), java::toNative(env, message),
                                 java::toNative(env, transactionId), java::toNative(env, text), toInfo(env, info));
}

JNIEXPORT void JNICALL Java_com_Quenbury_plugin_StoreResults_onRequestProductsResult(JNIEnv* env, jclass, jint code,
                                                                                     jobjectArray products) {
    TProductList list;
    for (jsize i = 0, count = products ? env->GetArrayLength(products) : 0; i < count; ++i) {
        const auto product = static_cast<jobjectArray>(env->GetObjectArrayElement(products, i));
        list.push_back(toInfo(env, product));
        // Local references made in a native method last until it returns, so each one is freed
        // here to keep a long list from piling them up.
        env->DeleteLocalRef(product);
    }
    StorePlugin::reportProducts(code, std::move(list));
}

JNIEXPORT void JNICALL Java_com_Quenbury_plugin_StoreResults_onActivateNonConsumableProduct(JNIEnv* env, jclass,
                                                                                            jint code,
                                                                                            jstring productId) {
    StorePlugin::reportOwnedProduct(code, java::toNative(env, productId));
}

}  // extern "C"

}  // namespace engine
