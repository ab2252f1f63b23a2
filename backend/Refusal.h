#pragma once

#include <stdexcept>
#include <string>

namespace backend {

/// A request that is not carried out. Throwing it rolls back whatever the request had changed.
class Refusal : public std::runtime_error {
public:
    enum Status {
        BadRequest = 400,
        Unauthorized = 401,
        Forbidden = 403,
        NotFound = 404,
        Conflict = 409,
        TooManyRequests = 429,
    };

    Refusal(Status status, const std::string& message) : std::runtime_error(message), status(status) {}

    Status status;
};

inline void require(bool condition, const std::string& message, Refusal::Status status = Refusal::BadRequest) {
    if (!condition) throw Refusal(status, message);
}

}  // namespace backend
