/*
 * Passes calls for the Java side to the current `Bridge`, one pointer shared by the whole program.
 * The typed functions pack their arguments into a `Call` and go through `invoke`, which turns a
 * missing bridge, a failed call and a result of the wrong type alike into nothing. Its callers
 * give that back as false or as an empty optional.
 */
#include "engine/java/Java.h"

#include <SDL.h>

#include <array>

#include "engine/core/Immortal.h"

namespace engine::java {
namespace {

/// In the order of the alternatives of `Value`.
constexpr std::array<const char*, std::variant_size_v<Value>> kValueCodes{
    "V", "Z", "I", "Ljava/lang/String;", "[Ljava/lang/String;", "[I"};
/// In the order of `Returns`.
constexpr std::array kResultCodes{"V", "Z", "Ljava/lang/String;"};

std::shared_ptr<Bridge>& currentBridge() { return immortal<std::shared_ptr<Bridge>>(); }

template <class Result>
std::optional<Result> invoke(const Call& call) {
    if (!currentBridge()) return std::nullopt;
    const std::optional<Value> result = currentBridge()->invoke(call);
    if (!result || !std::holds_alternative<Result>(*result)) return std::nullopt;
    return std::get<Result>(*result);
}

}  // namespace

// An argument's place in the variant picks its code: a string and an int with a Bool result give
// `(Ljava/lang/String;I)Z`.
std::string Call::signature() const {
    std::string text = "(";
    for (const Value& argument : arguments) text += kValueCodes[argument.index()];
    return text + ")" + kResultCodes[static_cast<size_t>(returns)];
}

// SDL_OpenURL gives 0 on success.
bool Bridge::openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void setBridge(std::shared_ptr<Bridge> bridge) { currentBridge() = std::move(bridge); }

bool callVoid(std::string className, std::string method, Arguments arguments) {
    return invoke<std::monostate>({std::move(className), std::move(method), std::move(arguments)}).has_value();
}

// False stands both for the method's own answer and for a call that failed.
bool callBool(std::string className, std::string method, Arguments arguments) {
    return invoke<bool>({std::move(className), std::move(method), std::move(arguments), Returns::Bool}).value_or(false);
}

std::optional<std::string> callString(std::string className, std::string method, Arguments arguments) {
    return invoke<std::string>({std::move(className), std::move(method), std::move(arguments), Returns::String});
}

std::optional<Uuid> randomUuid() { return currentBridge() ? currentBridge()->randomUuid() : std::nullopt; }

bool openUrl(const std::string& url) {
    // The system's opener would as readily start a program or show a local file.
    const bool isWebPage = url.starts_with("https://") || url.starts_with("http://");
    return isWebPage && currentBridge() && currentBridge()->openUrl(url);
}

}  // namespace engine::java
