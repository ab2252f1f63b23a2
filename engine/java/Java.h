#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Calls from the native core to static methods of the Java side. A method's JNI signature follows from the types of
/// the arguments. A method that is missing or throws yields the default and leaves no exception pending.
namespace engine::java {

using Value = std::variant<std::monostate, bool, int, std::string, std::vector<std::string>, std::vector<int>>;
using Arguments = std::vector<Value>;

enum class Returns { Void, Bool, String };

struct Call {
    std::string className;  ///< with slashes: "java/lang/System"
    std::string method;
    Arguments arguments;
    Returns returns = Returns::Void;

    std::string signature() const;
};

struct Uuid {
    uint64_t mostSignificant = 0;
    uint64_t leastSignificant = 0;
};

/// Whatever stands on the Java side: a virtual machine, or a stand-in where there is none.
class Bridge {
public:
    virtual ~Bridge() = default;

    /// The method's result (`monostate` for void), or nothing when it could not be called.
    virtual std::optional<Value> invoke(const Call& call) = 0;
    virtual std::optional<Uuid> randomUuid() = 0;
    virtual bool openUrl(const std::string& url);
};

/// Until a bridge is set, every method counts as missing.
void setBridge(std::shared_ptr<Bridge> bridge);

/// False when the method could not be called.
bool callVoid(std::string className, std::string method, Arguments arguments = {});
bool callBool(std::string className, std::string method, Arguments arguments = {});
std::optional<std::string> callString(std::string className, std::string method, Arguments arguments = {});
std::optional<Uuid> randomUuid();

/// Opens a web page in the system's browser.
bool openUrl(const std::string& url);

}  // namespace engine::java
