#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>

namespace backend {

/// An HTTP server at which a request first arrives whole, and only then takes one of the threads that answer. One
/// thread gathers the requests of all connections side by side, so a client that sends slowly, or stops half way,
/// holds no answering thread and delays nobody else. A client that has not sent its whole request within the time
/// limit is answered 408 and let go. Each connection carries one request.
class Reception final : public httplib::Server {
public:
    Reception(size_t threads, std::chrono::milliseconds timeLimit);
    ~Reception() override;

    /// Once bound: the library's backlog of 5 would turn a burst of connections into retries a second apart.
    void widenBacklog();

private:
    class Gatherer;

    bool process_and_close_socket(socket_t socket) override;
    void answer(socket_t socket, std::string request);

    std::unique_ptr<Gatherer> gatherer;
};

}  // namespace backend
