/*
 * Collects whole requests on one thread, so that a slow client does not occupy an answering
 * thread. The HTTP server's loop accepts a socket and process_and_close_socket passes it to the
 * Gatherer, whose thread waits with epoll and fills one Arrival per socket. A whole request moves
 * to the thread pool, where answer runs the server's own processing over a stream in memory and
 * closes the socket. Late and broken arrivals are dropped. Shutdown comes through the task queue,
 * which closes the Gatherer.
 */
#include "backend/Reception.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

// Far more than any request of the game has; a head that grows beyond it is no request.
constexpr size_t kMaxHeadBytes = 64 << 10;
constexpr size_t kChunkBytes = 16 << 10;
// At most 16 chunks of 16 KiB, so 256 KiB, are thrown away for a client that is sent off.
constexpr int kChunksToDrain = 16;
// Just the size of a batch: further ready sockets are reported by the next wait.
constexpr int kEventsAtOnce = 64;
// Limits the wait in epoll_wait as well as spacing the sweeps, so deadlines are noticed even when
// no socket stirs.
constexpr auto kSweepInterval = std::chrono::milliseconds(100);
// The declared length, 34, counts the bytes of the last line; the two must change together.
constexpr std::string_view kTooSlow =
    "HTTP/1.1 408 Request Timeout\r\nContent-Type: text/plain\r\nContent-Length: 34\r\nConnection: close\r\n\r\n"
    "the request did not arrive in time";

// Once closed, the descriptor's number may be given to a new connection, so nobody may use it
// after this.
void letGo(socket_t socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, because std::equal reads as many characters of the text as
    // the prefix has. Only the text is lowered, so the prefix must be in lower case.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

/// 0 when the head declares none, or one that is no number: the server then finds the request wanting.
uint64_t declaredLength(std::string_view head) {
    constexpr std::string_view kName = "content-length:";
    for (size_t start = 0; start < head.size();) {
        // The last line may lack a newline; find then gives npos, which is cut to the head's size.
        const size_t end = std::min(head.find('\n', start), head.size());
        std::string_view line = head.substr(start, end - start);
        start = end + 1;
        if (!startsWithNoCase(line, kName)) continue;
        line.remove_prefix(kName.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        uint64_t length = 0;
        // Stops at the first character that is no digit, so the carriage return at the line's end
        // does no harm. On failure or overflow the length stays 0. The first such header decides.
        std::from_chars(line.data(), line.data() + line.size(), length);
        return length;
    }
    return 0;
}

/// A request on its way in: its head up to the blank line, and then the body that the head declares. A body too large
/// to be taken is read and thrown away, so that the refusal reaches a client that is still sending it.
class Arrival {
public:
    Arrival(Clock::time_point deadline, size_t maxBodyBytes) : deadline(deadline), maxBodyBytes(maxBodyBytes) {}

    /// False when the head is too long.
    bool take(std::string_view piece) {
        if (unwanted > 0) {
            // A piece may hold more than is still expected, and without the minimum the unsigned
            // count would wrap around.
            unwanted -= std::min<uint64_t>(unwanted, piece.size());
            return true;
        }
        bytes.append(piece);
        if (headEnd == 0) findHeadEnd();
        // The limit applies only while the head is unfinished; after that the declared length
        // rules.
        return headEnd > 0 || bytes.size() <= kMaxHeadBytes;
    }

    // With a refused body, wanted is just the head's size, so the test of unwanted is what holds
    // the request back until the client has sent everything.
    bool isWhole() const { return headEnd > 0 && unwanted == 0 && bytes.size() >= wanted; }

    std::string bytes;
    const Clock::time_point deadline;

private:
    void findHeadEnd() {
        // The position survives between pieces, so each byte is looked at once however finely the
        // head is split. For "GET / HTTP/1.1" with two CRLF pairs, the line break at 15 starts a
        // new line at 16, and the one at 17 ends a blank line, so the head ends at 18.
        for (; scanned < bytes.size(); ++scanned) {
            if (bytes[scanned] != '\n') continue;
            const std::string_view line = std::string_view(bytes).substr(lineStart, scanned - lineStart);
            lineStart = scanned + 1;
            if (line.empty() || line == "\r") return foundHeadEnd(lineStart);
        }
    }

    void foundHeadEnd(size_t end) {
        headEnd = end;
        const uint64_t length = declaredLength(std::string_view(bytes).substr(0, headEnd));
        const size_t bodyHere = bytes.size() - headEnd;
        if (length <= maxBodyBytes) {
            wanted = headEnd + length;
            return;
        }
        // Part of the body may have come with the head. Of 1000 refused bytes with 300 already
        // here, 700 remain to be thrown away. The head is kept alone, still declaring the full
        // length.
        unwanted = length - std::min<uint64_t>(length, bodyHere);
        bytes.resize(headEnd);
        wanted = headEnd;
    }

    const size_t maxBodyBytes;
    size_t scanned = 0;
    size_t lineStart = 0;
    size_t headEnd = 0;
    size_t wanted = 0;
    uint64_t unwanted = 0;
};

/// The request from memory, the answer to the socket.
class GatheredStream final : public httplib::Stream {
public:
    GatheredStream(socket_t socket, std::string request, int writeTimeoutMilliseconds)
        : fd(socket), request(std::move(request)), writeTimeout(writeTimeoutMilliseconds) {}

    bool is_readable() const override { return position < request.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* target, size_t size) override {
        // At the end of the request the count is 0, which the reader sees as the end of the
        // stream.
        const size_t count = std::min(size, request.size() - position);
        std::copy_n(request.data() + position, count, target);
        position += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* data, size_t size) override {
        for (;;) {
            // May send just a part and returns how much. MSG_NOSIGNAL turns a connection closed by
            // the client into an error instead of a signal that would end the process.
            const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
            if (sent >= 0) return sent;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            // The socket does not block, so a full send buffer is waited out here. The timeout
            // applies to each wait, not to the answer as a whole.
            pollfd writable{fd, POLLOUT, 0};
            if (::poll(&writable, 1, writeTimeout) <= 0) return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { describe(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { describe(getsockname, ip, port); }
    socket_t socket() const override { return fd; }

private:
    void describe(int (*query)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        char host[NI_MAXHOST] = "";
        char service[NI_MAXSERV] = "";
        // On failure ip and port stay as the caller set them. The numeric flags avoid a name
        // lookup.
        if (query(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                        NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
            return;
        }
        ip = host;
        port = std::atoi(service);
    }

    const socket_t fd;
    const std::string request;
    const int writeTimeout;
    size_t position = 0;
};

/// Runs each task at once: the server's own loop only admits connections.
class AtOnce final : public httplib::TaskQueue {
public:
    explicit AtOnce(std::function<void()> onShutdown) : onShutdown(std::move(onShutdown)) {}

    // Runs on the accepting thread, so a task must be short; admitting a socket is.
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override { onShutdown(); }

private:
    std::function<void()> onShutdown;
};

}  // namespace

// Owns every admitted socket until its request is handed to the pool. One thread gathers; admit
// and close may be called from others.
class Reception::Gatherer {
public:
    Gatherer(Reception& reception, size_t threads, std::chrono::milliseconds timeLimit)
        : reception(reception),
          timeLimit(timeLimit),
          answering(threads),
          poller(epoll_create1(EPOLL_CLOEXEC)),
          wakeUp(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        epoll_event event{.events = EPOLLIN, .data = {.fd = wakeUp}};
        if (poller < 0 || wakeUp < 0 || epoll_ctl(poller, EPOLL_CTL_ADD, wakeUp, &event) != 0) {
            // The destructor does not run when a constructor throws, so the pool's threads must be
            // ended here.
            answering.shutdown();
            throw std::runtime_error("cannot wait for connections");
        }
        // Started last, since run uses the poller, the event descriptor and the other members at
        // once.
        thread = std::thread([this] { run(); });
    }

    ~Gatherer() {
        // Ends the gathering thread first, which still waits on the two descriptors closed next.
        close();
        ::close(poller);
        ::close(wakeUp);
    }

    /// On any thread.
    void admit(socket_t socket) {
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // gather reads until nothing is left, and on a blocking socket that last read would hold
        // up all other clients.
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        {
            const std::scoped_lock lock(mutex);
            if (!closing) {
                admitted.push_back(socket);
                // Marks the socket as passed on. If closing has begun it keeps its number, and is
                // released below, outside the lock.
                socket = -1;
            }
        }
        if (socket >= 0) return letGo(socket);
        notify();
    }

    /// Lets every waiting client go, and returns once the answers under way are sent.
    void close() {
        {
            const std::scoped_lock lock(mutex);
            // Both the server's shutdown and the destructor come here; the second call finds the
            // flag set and returns.
            if (std::exchange(closing, true)) return;
        }
        notify();
        // After the join, arrivals has no other user, and closing keeps admitted from growing, so
        // both can be walked without the lock.
        thread.join();
        for (const auto& [socket, arrival] : arrivals) letGo(socket);
        for (const socket_t socket : admitted) letGo(socket);
        answering.shutdown();
    }

private:
    enum class Progress { Waiting, Whole, Broken };

    void notify() const {
        const uint64_t one = 1;
        // Adds to a counter, so several notifications may merge into one wake-up. The write can
        // only fail for a full counter, which wakes the thread anyway.
        [[maybe_unused]] const ssize_t written = ::write(wakeUp, &one, sizeof one);
    }

    void run() {
        epoll_event events[kEventsAtOnce];
        auto nextSweep = Clock::now() + kSweepInterval;
        for (;;) {
            // An interrupted wait gives -1, and the loop below is then skipped.
            const int count = epoll_wait(poller, events, kEventsAtOnce, kSweepInterval.count());
            for (int i = 0; i < count; ++i) {
                if (events[i].data.fd == wakeUp) {
                    if (!takeAdmitted()) return;
                } else if (const auto found = arrivals.find(events[i].data.fd); found != arrivals.end()) {
                    const Progress progress = gather(found->first, found->second);
                    // Either call erases the entry, so found must not be used afterwards; progress
                    // holds one value, so at most one of them runs.
                    if (progress == Progress::Whole) handOver(found);
                    if (progress == Progress::Broken) drop(found);
                }
            }
            // Goes by the clock rather than by an empty wait, so steady traffic cannot put the
            // sweep off.
            if (const auto now = Clock::now(); now >= nextSweep) {
                sendAwayLate(now);
                nextSweep = now + kSweepInterval;
            }
        }
    }

    /// False once the gatherer closes.
    bool takeAdmitted() {
        uint64_t count = 0;
        // Resets the counter before the list is taken. In the other order, a socket admitted in
        // between could lose its wake-up.
        [[maybe_unused]] const ssize_t drained = ::read(wakeUp, &count, sizeof count);
        std::vector<socket_t> arrived;
        {
            const std::scoped_lock lock(mutex);
            if (closing) return false;
            // Takes the whole list at once, so the lock is not held during the system calls below.
            arrived.swap(admitted);
        }
        // Set once for the whole request: sending a little at a time does not extend it.
        const auto deadline = Clock::now() + timeLimit;
        for (const socket_t socket : arrived) {
            epoll_event event{.events = EPOLLIN | EPOLLRDHUP, .data = {.fd = socket}};
            if (epoll_ctl(poller, EPOLL_CTL_ADD, socket, &event) != 0) {
                letGo(socket);
                continue;
            }
            arrivals.try_emplace(socket, deadline, reception.payload_max_length_);
        }
        return true;
    }

    static Progress gather(socket_t socket, Arrival& arrival) {
        char chunk[kChunkBytes];
        for (;;) {
            const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
            if (count > 0) {
                if (!arrival.take({chunk, static_cast<size_t>(count)})) return Progress::Broken;
                if (arrival.isWhole()) return Progress::Whole;
            } else if (count == 0) {
                // The client stopped sending before its request was whole. One that does so after
                // a whole request is not affected, as the loop has already returned.
                return Progress::Broken;
            } else if (errno != EINTR) {
                return errno == EAGAIN || errno == EWOULDBLOCK ? Progress::Waiting : Progress::Broken;
            }
        }
    }

    using Entry = std::map<socket_t, Arrival>::iterator;

    void forget(Entry entry) {
        epoll_ctl(poller, EPOLL_CTL_DEL, entry->first, nullptr);
        arrivals.erase(entry);
    }

    void handOver(Entry entry) {
        const socket_t socket = entry->first;
        std::string request = std::move(entry->second.bytes);
        // Must come before the task is queued: the pool may close the socket at once, and a new
        // connection could then get the same number while the old entry still stood.
        forget(entry);
        answering.enqueue(
            [this, socket, request = std::move(request)]() mutable { reception.answer(socket, std::move(request)); });
    }

    void drop(Entry entry) {
        const socket_t socket = entry->first;
        forget(entry);
        letGo(socket);
    }

    void sendAwayLate(Clock::time_point now) {
        for (auto entry = arrivals.begin(); entry != arrivals.end();) {
            // Taken beforehand, because drop erases the entry; a map's other iterators stay valid.
            const auto next = std::next(entry);
            if (entry->second.deadline <= now) {
                sendAway(entry->first);
                drop(entry);
            }
            entry = next;
        }
    }

    /// Bytes left unread would make the closing a reset, which can overtake the answer.
    static void sendAway(socket_t socket) {
        char unread[kChunkBytes];
        for (int chunk = 0; chunk<kChunksToDrain&& ::recv(socket, unread, sizeof unread, MSG_DONTWAIT)> 0; ++chunk) {
        }
        ::send(socket, kTooSlow.data(), kTooSlow.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    Reception& reception;
    const std::chrono::milliseconds timeLimit;
    httplib::ThreadPool answering;
    const int poller;
    const int wakeUp;

    // Guards closing and admitted, the members shared between threads.
    std::mutex mutex;
    bool closing = false;
    std::vector<socket_t> admitted;

    std::map<socket_t, Arrival> arrivals;  // the gathering thread's own
    std::thread thread;
};

Reception::Reception(size_t threads, std::chrono::milliseconds timeLimit)
    : gatherer(std::make_unique<Gatherer>(*this, threads, timeLimit)) {
    // The server deletes the queue it is given. Its shutdown is the moment when the Gatherer
    // stops.
    new_task_queue = [this] { return new AtOnce([this] { gatherer->close(); }); };
}

// Defined here, where Gatherer is a complete type, as its deletion requires.
Reception::~Reception() = default;

void Reception::widenBacklog() {
    // On a socket that already listens, a second call only changes the length of the queue.
    if (::listen(svr_sock_, SOMAXCONN) != 0) throw std::runtime_error("cannot listen");
}

bool Reception::process_and_close_socket(socket_t socket) {
    gatherer->admit(socket);
    // Says that the socket was passed on, not that it was answered.
    return true;
}

void Reception::answer(socket_t socket, std::string request) {
    // The timeout is joined into milliseconds: 5 s and 500000 µs give 5500.
    GatheredStream stream(socket, std::move(request),
                          static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
    bool closed = false;
    // The true asks for the connection to close after this answer, as the stream holds a single
    // request and the socket is released next.
    process_request(stream, true, closed, nullptr);
    letGo(socket);
}

}  // namespace backend
