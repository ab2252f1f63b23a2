#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;  ///< whole lines: "Name: value"
    std::string body;
    std::chrono::milliseconds timeout = std::chrono::seconds(20);
};

struct HttpResponse {
    static constexpr int kOk = 200;

    int status = 0;  ///< 0 when no complete answer arrived; `error` then says why
    std::string body;
    std::string error;

    bool succeeded() const { return status == kOk; }
};

/// Sends HTTP(S) requests side by side, away from the main thread. Every request gets exactly one answer, on the
/// main thread and in a later frame, also when the device is offline.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient* getInstance();
    ~HttpClient();

    void send(HttpRequest request, Callback onAnswer);

    /// For programs on virtual time: from now on requests wait for `settle()` instead of racing the frames.
    void useLockstep() { lockstep = true; }

    /// Blocks until every request made so far is answered; the answers arrive with the next frame. In lockstep they
    /// are sent one by one in the order in which they were made, so that a run is repeatable.
    void settle();

private:
    friend class Downloader;

    /// Blocking work that gives up soon after its flag is raised.
    using Job = std::function<void(const std::atomic<bool>& abort)>;

    HttpClient();
    void run(Job job);

    bool lockstep = false;
    std::atomic<bool> closing = false;
    std::deque<Job> held;
    std::list<std::future<void>> running;
};

}  // namespace engine
