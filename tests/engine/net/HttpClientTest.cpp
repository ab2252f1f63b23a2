/*
 * Runs the HTTP client and the downloader against a real server on the loopback address. The
 * fixture starts the server in a thread of its own, and each test sends through the shared client,
 * lets the transfer settle and then steps one frame, which is when callbacks run. The routes offer
 * a whole file, a slow trickle and a reply that breaks off, so success, time-out and failure can
 * each be provoked.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include "engine/net/Downloader.h"
#include "engine/net/Md5.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class HttpTest : public EngineTest {
protected:
    HttpTest() {
        server.Get("/file", [this](const auto&, auto& response) {
            ++requests;
            response.set_content(content, "text/plain");
        });
        // Steady, but too slow to be done in time.
        server.Get("/trickle", [](const auto&, auto& response) {
            // One byte every 100 ms makes 20 bytes last about two seconds, well beyond the 300 ms
            // limits used in the tests.
            response.set_content_provider(kTrickleBytes, "text/plain", [](size_t, size_t, auto& sink) {
                std::this_thread::sleep_for(kTrickleStep);
                return sink.write("x", 1);
            });
        });
        server.Get("/cut", [](const auto&, auto& response) {
            // Announces 100 bytes, sends two and then returns false, which breaks the reply off.
            response.set_content_provider(100, "text/plain",
                                          [](size_t, size_t, auto& sink) { return sink.write("ab", 2) && false; });
        });
        // The system picks a free port, so the tests don't depend on a particular one. Binding
        // comes before the thread starts because the address needs the port number.
        base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    ~HttpTest() override {
        // Stopping makes the listening call return; without it `join` would wait for ever. The
        // join must follow, since destroying a thread that is still joinable ends the program.
        server.stop();
        listener.join();
    }

    // Sends one request and returns its answer. The check between `settle` and the step holds the
    // client to its rule that a callback doesn't run before the next frame, even when the transfer
    // is over. If none ran at all, `value` throws and the test fails.
    HttpResponse fetch(const HttpRequest& request) {
        std::optional<HttpResponse> answer;
        HttpClient::getInstance()->send(request, [&](const HttpResponse& response) { answer = response; });
        HttpClient::getInstance()->settle();
        EXPECT_FALSE(answer) << "an answer waits for the next frame";
        steps(1);
        return answer.value();
    }

    /// "done", "failed" or, when no callback ran, nothing.
    std::string download(const std::string& path, bool cancel = false,
                         std::chrono::milliseconds timeout = Downloader::kTimeout) {
        std::string outcome;
        std::optional<Downloader> downloader;
        downloader.emplace(base + path, target,
                           Downloader::Callbacks{[this](int64_t, int64_t expected) { reportedSize = expected; },
                                                 [&] { outcome = "done"; }, [&](const auto&) { outcome = "failed"; }},
                           timeout);
        HttpClient::getInstance()->settle();
        // Destroyed after the transfer but before the frame that would report it. No callback may
        // run any more, so `outcome` stays empty.
        if (cancel) downloader.reset();
        steps(1);
        return outcome;
    }

    static constexpr size_t kTrickleBytes = 20;
    static constexpr auto kTrickleStep = std::chrono::milliseconds(100);

    const std::string content = std::string(300000, 'x');
    const std::string target = home.path() / "pack.zip";
    httplib::Server server;
    std::thread listener;
    std::string base;
    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> requests = 0;
    int64_t reportedSize = 0;
};

TEST_F(HttpTest, EveryRequestIsAnsweredInALaterFrame) {
    EXPECT_EQ(fetch({.url = base + "/file"}).body, content);
    EXPECT_EQ(fetch({.url = base + "/missing"}).status, 404);
    // The server had begun to answer, but a body that breaks off counts as no answer, so the
    // status is 0.
    EXPECT_EQ(fetch({.url = base + "/cut"}).status, 0);
}

TEST_F(HttpTest, OfflineLocalFilesAndSmuggledHeadersNeverLeaveTheProcess) {
    // The file really exists, so an empty body shows that the scheme was refused and not that the
    // file was missing.
    home.write("secret", "secret");
    EXPECT_EQ(fetch({.url = "file://" + (home.path() / "secret").string()}).body, "");
    // The line break inside the value would turn one header into two on the wire.
    EXPECT_FALSE(fetch({.url = base + "/file", .headers = {"X-Ticket: a\r\nX-Admin: yes"}}).succeeded());
    Environment::get().setOnline(false);
    EXPECT_FALSE(fetch({.url = base + "/file"}).succeeded());
    // Covers both requests for "/file" above: neither the one with the bad header nor the offline
    // one reached the server.
    EXPECT_EQ(requests, 0);
}

TEST_F(HttpTest, OnlyACompleteDownloadReplacesItsTarget) {
    // An older pack is in place first, to show that a failed download leaves it readable and
    // leaves no temporary file beside it.
    home.write("pack.zip", "old");
    for (const char* path : {"/missing", "/cut"}) {
        EXPECT_EQ(download(path), "failed");
        EXPECT_EQ(files().read(target), "old");
        EXPECT_FALSE(files().isFileExist(target + ".tmp"));
    }
    EXPECT_EQ(download("/file"), "done");
    EXPECT_EQ(files().read(target), content);
    EXPECT_EQ(reportedSize, 300000);
    EXPECT_EQ(download("/file", true), "");
}

TEST_F(HttpTest, RequestsAndDownloadsEndAtTheirTimeOutHoweverSteadilyBytesCome) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kTimeout = std::chrono::milliseconds(300);
    constexpr auto kWholeTrickle = kTrickleStep * kTrickleBytes;

    const auto start = Clock::now();
    const HttpResponse answer = fetch({.url = base + "/trickle", .timeout = kTimeout});
    const auto fetched = Clock::now();
    // Bytes keep coming every 100 ms, so a limit on silence alone would not trigger at 300 ms.
    // Both calls must therefore measure total time, and end before the two seconds of the whole
    // trickle.
    EXPECT_EQ(download("/trickle", false, kTimeout), "failed");
    const auto downloaded = Clock::now();

    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error, "");
    EXPECT_LT(fetched - start, kWholeTrickle);
    EXPECT_LT(downloaded - fetched, kWholeTrickle);
    EXPECT_FALSE(files().isFileExist(target));
}

// A download needs no time-out of its own to end: a pack from a server that trickles bytes must not hold the loading
// screen for ever.
TEST_F(HttpTest, ADownloadThatIsGivenNoTimeOutEndsAtTheDefaultOne) {
    EXPECT_GE(Downloader::defaultTimeout(), std::chrono::minutes(1));
    EXPECT_LE(Downloader::defaultTimeout(), std::chrono::minutes(10));

    // Shortened, so that the default shows within the trickle.
    const auto kept = std::exchange(Downloader::defaultTimeout(), std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    std::string outcome;
    std::optional<Downloader> pack;
    // The default is taken when the downloader is built, so it has to be shortened before this
    // line. There is no progress callback here, which is allowed.
    pack.emplace(base + "/trickle", target,
                 Downloader::Callbacks{nullptr, [&] { outcome = "done"; }, [&](const auto&) { outcome = "failed"; }});
    EXPECT_EQ(pack->getTimeout(), std::chrono::milliseconds(300));
    HttpClient::getInstance()->settle();
    steps(1);
    // The default is shared by the whole process, so it is put back before the checks.
    Downloader::defaultTimeout() = kept;
    EXPECT_EQ(outcome, "failed");
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTrickleStep * kTrickleBytes);
}

TEST(Md5, GivesThePublishedDigest) { EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72"); }

}  // namespace
