/*
 * Implements `Bridge` over JNI and converts texts and arrays between C++ and Java. A call gets the
 * thread's environment, opens a `LocalFrame`, looks up class and method, converts the arguments,
 * calls, and copies the result into native values before the frame drops its references.
 * Exceptions are cleared through `threw` before work goes on, since hardly any JNI function may be
 * called while one is pending.
 */
#include "engine/java/Jni.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/java/Java.h"

namespace engine::java {
namespace {

constexpr const char* kStringClass = "java/lang/String";
constexpr jint kLocalReferences = 32;

/// Frees the local references made during its life. The main loop is one long native call, so nothing else would.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env(env) { env->PushLocalFrame(kLocalReferences); }
    ~LocalFrame() {
        if (env) env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;

    /// Ends the frame, but for one reference.
    template <class Reference>
    Reference keep(Reference result) {
        // Emptying `env` first keeps the destructor from popping a second frame, which would be
        // the caller's. PopLocalFrame returns a new reference to the same object, valid in the
        // frame outside.
        return static_cast<Reference>(std::exchange(env, nullptr)->PopLocalFrame(result));
    }

private:
    JNIEnv* env;
};

/// Whether the last call threw; the exception is cleared.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The union member has to match the code that `Call::signature` writes for the same type. Texts
// and arrays become local references that belong to the caller's frame.
jvalue toArgument(JNIEnv* env, const Value& value) {
    return std::visit(
        [env]<class T>(const T& argument) -> jvalue {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {.l = nullptr};
            } else if constexpr (std::is_same_v<T, bool>) {
                return {.z = argument};
            } else if constexpr (std::is_same_v<T, int>) {
                return {.i = argument};
            } else {
                return {.l = toJava(env, argument)};
            }
        },
        value);
}

class JniBridge final : public Bridge {
public:
    explicit JniBridge(JavaVM* vm) : vm(vm) {}

    std::optional<Value> invoke(const Call& call) override {
        JNIEnv* env = environment();
        if (!env) return std::nullopt;
        const LocalFrame frame(env);

        const jclass type = env->FindClass(call.className.c_str());
        // A missing class leaves a null `type` and a pending exception, so the method lookup is
        // skipped and the one check below covers both failures.
        const jmethodID method =
            type ? env->GetStaticMethodID(type, call.method.c_str(), call.signature().c_str()) : nullptr;
        if (threw(env)) {
            logError("Java method %s.%s not found", call.className.c_str(), call.method.c_str());
            return std::nullopt;
        }

        std::vector<jvalue> arguments;
        for (const Value& argument : call.arguments) arguments.push_back(toArgument(env, argument));

        const Value result = callStatic(env, type, method, arguments.data(), call.returns);
        if (!threw(env)) return result;
        logError("Java method %s.%s threw", call.className.c_str(), call.method.c_str());
        return std::nullopt;
    }

    /// The Java side knows the desktop's browser, or logs the address where there is none.
    bool openUrl(const std::string& url) override {
        const std::optional<Value> opened = invoke({"com/Quenbury/Velmora/Engine", "openUrl", {url}, Returns::Bool});
        return opened && std::holds_alternative<bool>(*opened) && std::get<bool>(*opened);
    }

    std::optional<Uuid> randomUuid() override {
        JNIEnv* env = environment();
        if (!env) return std::nullopt;
        const LocalFrame frame(env);

        const jclass type = env->FindClass("java/util/UUID");
        if (threw(env)) return std::nullopt;
        const jmethodID factory = env->GetStaticMethodID(type, "randomUUID", "()Ljava/util/UUID;");
        const jobject uuid = factory ? env->CallStaticObjectMethod(type, factory) : nullptr;
        if (threw(env)) return std::nullopt;

        const auto bits = [&](const char* getter) -> std::optional<uint64_t> {
            const jmethodID method = env->GetMethodID(type, getter, "()J");
            const jlong value = method ? env->CallLongMethod(uuid, method) : 0;
            if (threw(env)) return std::nullopt;
            // The signed Java long keeps its bits as unsigned: -1 becomes 0xFFFFFFFFFFFFFFFF.
            return value;
        };
        const auto most = bits("getMostSignificantBits");
        const auto least = bits("getLeastSignificantBits");
        if (!most || !least) return std::nullopt;
        return Uuid{*most, *least};
    }

private:
    /// Null on a thread that Java does not know.
    JNIEnv* environment() const {
        // A JNIEnv belongs to one thread, so the bridge holds the virtual machine and asks for the
        // environment on every call.
        void* env = nullptr;
        return vm->GetEnv(&env, JNI_VERSION_1_8) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
    }

    static Value callStatic(JNIEnv* env, jclass type, jmethodID method, const jvalue* arguments, Returns returns) {
        if (returns == Returns::Bool) return env->CallStaticBooleanMethodA(type, method, arguments) == JNI_TRUE;
        if (returns == Returns::String) {
            const auto text = static_cast<jstring>(env->CallStaticObjectMethodA(type, method, arguments));
            // With an exception pending, `toNative` must not run. The empty text is a filler that
            // `invoke` drops once it sees the exception.
            return env->ExceptionCheck() ? std::string() : toNative(env, text);
        }
        env->CallStaticVoidMethodA(type, method, arguments);
        return {};
    }

    JavaVM* vm;
};

}  // namespace

void setJavaVM(JavaVM* vm) { setBridge(std::make_shared<JniBridge>(vm)); }

std::string toNative(JNIEnv* env, jstring text) {
    if (!text) return {};
    const LocalFrame frame(env);
    // `getBytes` encodes real UTF-8, where GetStringUTFChars would give the modified form: a
    // character beyond U+FFFF takes four bytes here and six there.
    const jmethodID getBytes = env->GetMethodID(env->FindClass(kStringClass), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8")));
    if (threw(env)) return {};

    std::string result(env->GetArrayLength(bytes), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    return result;
}

std::vector<std::string> toNative(JNIEnv* env, jobjectArray texts) {
    std::vector<std::string> result;
    for (jsize i = 0, count = texts ? env->GetArrayLength(texts) : 0; i < count; ++i) {
        // One frame per element keeps the references of a long array from piling up. A null
        // element becomes an empty text, so the positions stay aligned.
        const LocalFrame frame(env);
        result.push_back(toNative(env, static_cast<jstring>(env->GetObjectArrayElement(texts, i))));
    }
    return result;
}

jstring toJava(JNIEnv* env, const std::string& text) {
    // The byte array, the class and the charset name go with the frame, and just the new string is
    // passed out. A failure gives null with the exception cleared, and the destructor ends the
    // frame.
    LocalFrame frame(env);
    const auto size = static_cast<jsize>(text.size());
    const jbyteArray bytes = env->NewByteArray(size);
    if (threw(env)) return nullptr;
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));

    const jclass type = env->FindClass(kStringClass);
    const jmethodID constructor = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
    const auto result = static_cast<jstring>(env->NewObject(type, constructor, bytes, env->NewStringUTF("UTF-8")));
    return threw(env) ? nullptr : frame.keep(result);
}

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& texts) {
    LocalFrame frame(env);
    const auto count = static_cast<jsize>(texts.size());
    const jobjectArray array = env->NewObjectArray(count, env->FindClass(kStringClass), nullptr);
    if (threw(env)) return nullptr;
    for (jsize i = 0; i < count; ++i) {
        const LocalFrame elementFrame(env);
        // The array itself holds the string, so the local reference may go at once.
        env->SetObjectArrayElement(array, i, toJava(env, texts[i]));
    }
    return frame.keep(array);
}

jintArray toJava(JNIEnv* env, const std::vector<int>& numbers) {
    // No frame is needed, as the array is the sole reference made here and passes to the caller's
    // frame.
    const auto count = static_cast<jsize>(numbers.size());
    const jintArray array = env->NewIntArray(count);
    if (threw(env)) return nullptr;
    env->SetIntArrayRegion(array, 0, count, numbers.data());
    return array;
}

}  // namespace engine::java
