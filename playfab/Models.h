#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// What the backend's calls take and give.
namespace playfab {

struct Error {
    int httpCode = 0;  ///< 0 when the backend was not reached
    std::string message;
};

template <class Result>
using Success = std::function<void(const Result&)>;
using Failure = std::function<void(const Error&)>;

using UserData = std::map<std::string, std::string>;

/// Whether other players may read a user-data record.
enum class Permission { Private, Public };

/// Whose ticket a call carries. `Current` is the social login while there is one, else the device's.
enum class Session { Current, Device };

struct CloudScriptRequest {
    std::string functionName;
    std::optional<std::string> parameter;  ///< a JSON text
    Session session = Session::Current;
};

struct LoginResult {
    std::string playFabId;
};

struct IdLookupResult {
    struct Pair {
        std::string facebookId;
        std::string playFabId;
    };
    std::vector<Pair> pairs;
};

struct UserDataResult {
    UserData data;
};

struct UpdateResult {};

struct CloudScriptResult {
    std::string functionResult;  ///< the text of a JSON object
};

struct ContentUrlResult {
    std::string url;
};

}  // namespace playfab
