#include "engine/net/HttpClient.h"

#include "engine/net/Transfer.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr size_t kMaxBodyBytes = 16 << 20;

HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>& abort) {
    std::string body;
    const auto append = [&body](std::string_view piece) { return body.append(piece).size() <= kMaxBodyBytes; };
    HttpResponse response = Transfer{request, append}.perform(abort);
    response.body = std::move(body);
    return response;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    // Destroyed at exit, so that no request is still inside a library that is shutting down.
    static HttpClient instance;
    return &instance;
}

HttpClient::HttpClient() { Transfer::initLibrary(); }

HttpClient::~HttpClient() {
    closing = true;
    running.clear();
}

void HttpClient::send(HttpRequest request, Callback onAnswer) {
    run([request = std::move(request), onAnswer = std::move(onAnswer)](const std::atomic<bool>& abort) mutable {
        // The callback moves on, so that what it holds is released on the main thread.
        scheduler().post([onAnswer = std::move(onAnswer), response = fetch(request, abort)] { onAnswer(response); });
    });
}

void HttpClient::run(Job job) {
    if (lockstep) {
        held.push_back(std::move(job));
        return;
    }
    running.remove_if(
        [](const auto& task) { return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    running.push_back(std::async(std::launch::async, std::move(job), std::cref(closing)));
}

void HttpClient::settle() {
    for (; !held.empty(); held.pop_front()) held.front()(closing);
    running.clear();
}

}  // namespace engine
