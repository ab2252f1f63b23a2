/*
 * Runs one HTTP exchange through libcurl and blocks until it ends. `perform` first refuses what
 * cannot be sent, then sets up a fresh handle, and libcurl calls `receive` and `report` back on
 * the same thread, which pass body and progress on to the transfer's functions. Failures come back
 * as text in the response, with status 0.
 */
#include "engine/net/Transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "engine/core/Environment.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

constexpr long kConnectSeconds = 10;
constexpr long kStallSeconds = 20;
constexpr long kMaxRedirects = 5;

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

/// The path of an address, for the trace: neither the host nor the query, which may carry a secret.
std::string pathOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    url.remove_prefix(std::min(url.find('/'), url.size()));
    return std::string(url.substr(0, url.find('?')));
}

// What the C callbacks get through their untyped pointer. It lives on the stack of `perform`,
// which outlasts the exchange.
struct Context {
    const Transfer& transfer;
    const std::atomic<bool>& abort;
};

// Any result other than `count` makes libcurl stop with a write error. `onData` is called
// unchecked, so a transfer must have one.
size_t receive(char* bytes, size_t, size_t count, void* context) {
    return static_cast<Context*>(context)->transfer.onData({bytes, count}) ? count : 0;
}

// A non-zero result aborts the exchange. libcurl also calls this while no bytes arrive, so a
// raised flag is noticed during a stall.
int report(void* opaque, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    const auto* context = static_cast<Context*>(opaque);
    if (context->transfer.onProgress) context->transfer.onProgress(received, expected);
    return context->abort ? 1 : 0;
}

// The closing colon means that a port must follow, and that a longer host name beginning with
// "localhost" does not match.
bool isLoopback(const std::string& url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

bool hasLineBreak(const std::string& header) { return header.find_first_of("\r\n") != std::string::npos; }

// libcurl copies each line but later reads the list itself, so the returned owner must live until
// the exchange is over.
HeaderList headerList(const std::vector<std::string>& headers) {
    // Without the empty "Expect", a large upload would first wait for the server's leave.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    return {list, curl_slist_free_all};
}

// The body is not copied by libcurl, so `request` must outlive the exchange. Its size is given
// apart, so it may hold zero bytes.
void describe(CURL* curl, const HttpRequest& request) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this, libcurl may use process-wide signals for time-outs, which does not work with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Together with the limit above: less than 1 byte per second for 20 seconds counts as a stall
    // and fails.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    if (isLoopback(request.url)) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");

    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    } else if (request.headers.empty()) {
        // Headers may hold credentials, which a redirect would hand to another host.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    }
}

}  // namespace

void Transfer::initLibrary() { curl_global_init(CURL_GLOBAL_DEFAULT); }

// A 404 is a finished exchange here: `error` stays empty and the status tells. The caller decides
// whether that is a failure.
HttpResponse Transfer::perform(const std::atomic<bool>& abort) const {
    if (!Environment::get().isOnline()) return {.error = "the device is offline"};
    // A line break inside a header would start another header line in the request.
    if (std::ranges::any_of(request.headers, hasLineBreak)) return {.error = "a header holds a line break"};

    const Handle handle(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = handle.get();
    if (!curl) return {.error = "the HTTP library did not start"};

    const HeaderList headers = headerList(request.headers);
    Context context{*this, abort};
    describe(curl, request);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &context);
    // Progress calls are off by default; without this line `report` would not run and the abort
    // flag would go unseen.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const auto start = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (tracing()) {
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        trace("http %s %ld %.1f ms", pathOf(request.url).c_str(), status, took.count());
    }
    if (code != CURLE_OK) return {.error = curl_easy_strerror(code)};
    return {.status = static_cast<int>(status)};
}

}  // namespace engine
