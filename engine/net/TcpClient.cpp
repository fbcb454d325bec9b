/*
 * Reads a whole TCP reply, up to the peer closing the connection, on one worker thread per
 * request. ReadToEnd starts the worker, which resolves, connects and reads through a TcpExchange,
 * then publishes the outcome by setting done_ last. Sockets are non-blocking and waits are cut
 * into short slices, so a worker notices its cancel flag soon. The worker list is guarded by a
 * mutex; ended threads are joined on the next ReadToEnd or ActiveCount, the rest by AbortAll.
 */
#include "engine/net/TcpClient.h"

#include "engine/core/Engine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;
// Also the longest single poll: smaller values react faster to a cancel but wake the worker more
// often.
constexpr int kSliceMs = 20;  // how often a worker looks at its cancel flag

struct Worker {
    std::shared_ptr<TcpReadOperation> op;
    std::thread thread;
};

struct TcpLayer {
    std::mutex mutex;
    std::vector<Worker> workers;
    // Threads are joined outside the lock, so a slow one does not block other users of the list.
    // All are told to stop before the first join, so they wind down together and not one after
    // another.
    void AbortAll() {
        std::vector<Worker> all;
        {
            std::lock_guard<std::mutex> lock(mutex);
            all = std::move(workers);
            workers.clear();
        }
        for (auto& w : all) w.op->Abort();
        for (auto& w : all)
            if (w.thread.joinable()) w.thread.join();
    }
    ~TcpLayer() { AbortAll(); }
};

// The reset listener is registered once, on first use. At process exit the static's destructor
// joins what still runs, as destroying a joinable std::thread would terminate the program.
TcpLayer& Layer() {
    static TcpLayer layer;
    static const bool hooked = [] {
        Engine::AddResetListener([] { TcpClient::AbortAll(); });
        return true;
    }();
    (void)hooked;
    return layer;
}

// Joins the workers whose operations have ended.
void Reap(TcpLayer& layer) {
    std::vector<std::thread> finished;
    {
        std::lock_guard<std::mutex> lock(layer.mutex);
        for (auto it = layer.workers.begin(); it != layer.workers.end();) {
            if (it->op->isDone()) {
                // The thread must be moved out before the erase: erasing assigns later workers
                // over this slot, and assigning to a joinable std::thread terminates the program.
                finished.push_back(std::move(it->thread));
                it = layer.workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : finished)
        if (t.joinable()) t.join();
}

// The wait for one poll: 50 ms left gives 20, 7 ms gives 7, and a deadline already past gives 0,
// never a negative value, which poll takes as no limit.
int RemainingMs(Steady::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, kSliceMs));
}

// Negative values become 0 and anything above an hour is cut to an hour. Zero means a deadline
// that is due at once, not the absence of a limit.
Steady::time_point Deadline(double seconds) {
    const double s = std::clamp(seconds, 0.0, 3600.0);
    return Steady::now() + std::chrono::microseconds(static_cast<long long>(s * 1e6));
}

}  // namespace

const char* ToString(TcpResult r) {
    switch (r) {
        case TcpResult::InProgress:
            return "in progress";
        case TcpResult::Success:
            return "success";
        case TcpResult::ResolveFailed:
            return "host not resolved";
        case TcpResult::ConnectFailed:
            return "connection failed";
        case TcpResult::ReadFailed:
            return "read failed";
        case TcpResult::TimedOut:
            return "timed out";
        case TcpResult::TooLarge:
            return "reply too large";
        case TcpResult::Aborted:
            return "aborted";
    }
    return "unknown";
}

// One request's work on the worker thread. It owns the socket through fd_ and closes it on
// destruction, whichever way Run ended.
class TcpExchange {
public:
    TcpExchange(TcpReadOperation& op, const TcpReadRequest& req) : op_(op), req_(req) {}
    ~TcpExchange() {
        if (fd_ >= 0) ::close(fd_);
    }

    const std::string& error() const { return error_; }

    // Tries the resolved addresses in order until one connects or the request is cancelled. If all
    // fail, the error text is that of the last one that set it.
    TcpResult Run() {
        if (req_.port <= 0 || req_.port > 65535) return Fail(TcpResult::ConnectFailed, "invalid port");
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const std::string port = std::to_string(req_.port);
        if (req_.host.empty() || ::getaddrinfo(req_.host.c_str(), port.c_str(), &hints, &list) != 0 || !list)
            return Fail(TcpResult::ResolveFailed, "cannot resolve the host");
        // Set after the lookup, whose time is not counted, and shared by all addresses: time spent
        // on the first is gone for the second.
        const auto connectDeadline = Deadline(req_.connectTimeoutSeconds);
        TcpResult r = TcpResult::ConnectFailed;
        for (addrinfo* ai = list; ai; ai = ai->ai_next) {
            r = Connect(ai, connectDeadline);
            if (r == TcpResult::Success || r == TcpResult::Aborted) break;
        }
        ::freeaddrinfo(list);
        if (r != TcpResult::Success) return r == TcpResult::Aborted ? Fail(r, "aborted") : Fail(r, error_);
        return Read();
    }

private:
    TcpResult Fail(TcpResult r, std::string why) {
        error_ = std::move(why);
        return r;
    }

    // `fd` stays local until the connection stands; only then does fd_ take ownership. Failing
    // paths therefore close it here, leaving fd_ at -1 for the next address.
    TcpResult Connect(const addrinfo* ai, Steady::time_point deadline) {
        int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            error_ = std::strerror(errno);
            return TcpResult::ConnectFailed;
        }
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
            fd_ = fd;
            return TcpResult::Success;
        }
        if (errno != EINPROGRESS) {
            error_ = std::strerror(errno);
            ::close(fd);
            return TcpResult::ConnectFailed;
        }
        for (;;) {
            if (op_.cancel_.load(std::memory_order_acquire)) {
                ::close(fd);
                return TcpResult::Aborted;
            }
            if (Steady::now() >= deadline) {
                // Reported as ConnectFailed, so TimedOut always means that the read took too long.
                error_ = "connect timed out";
                ::close(fd);
                return TcpResult::ConnectFailed;
            }
            pollfd p{fd, POLLOUT, 0};
            const int n = ::poll(&p, 1, RemainingMs(deadline));
            if (n < 0 && errno != EINTR) break;
            if (n <= 0) continue;
            // A socket becomes writable when connecting fails as well as when it succeeds;
            // SO_ERROR tells which.
            int err = 0;
            socklen_t len = sizeof(err);
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err == 0) {
                fd_ = fd;
                return TcpResult::Success;
            }
            error_ = std::strerror(err);
            break;
        }
        ::close(fd);
        return TcpResult::ConnectFailed;
    }

    TcpResult Read() {
        // One deadline for the whole reply: data that keeps trickling in does not extend it.
        const auto deadline = Deadline(req_.readTimeoutSeconds);
        char buf[4096];
        for (;;) {
            if (op_.cancel_.load(std::memory_order_acquire)) return Fail(TcpResult::Aborted, "aborted");
            if (Steady::now() >= deadline) return Fail(TcpResult::TimedOut, "read timed out");
            pollfd p{fd_, POLLIN, 0};
            const int n = ::poll(&p, 1, RemainingMs(deadline));
            if (n < 0) {
                if (errno == EINTR) continue;
                return Fail(TcpResult::ReadFailed, std::strerror(errno));
            }
            if (n == 0) continue;
            const ssize_t got = ::recv(fd_, buf, sizeof(buf), 0);
            // The peer closing the connection marks the end of the reply, so this counts as
            // success even when no byte came.
            if (got == 0) return TcpResult::Success;
            if (got < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                return Fail(TcpResult::ReadFailed, std::strerror(errno));
            }
            // A reply of exactly maxBytes passes. With a limit of 5000 and 4096 bytes held,
            // another 1000 would make 5096 and end in TooLarge.
            if (op_.data_.size() + static_cast<size_t>(got) > req_.maxBytes)
                return Fail(TcpResult::TooLarge,
                            "reply larger than " + std::to_string(req_.maxBytes) + " bytes");
            op_.data_.append(buf, static_cast<size_t>(got));
        }
    }

    TcpReadOperation& op_;
    TcpReadRequest req_;
    int fd_ = -1;
    std::string error_;
};

std::shared_ptr<TcpReadOperation> TcpClient::ReadToEnd(TcpReadRequest request) {
    TcpLayer& layer = Layer();
    Reap(layer);
    auto op = std::make_shared<TcpReadOperation>();
    // The worker holds its own reference to the operation, so it can finish even if the caller
    // drops the result.
    std::thread worker([op, request] {
        TcpResult r;
        {
            // This scope closes the socket before the operation is marked done.
            TcpExchange exchange(*op, request);
            r = exchange.Run();
            if (r != TcpResult::Success) {
                // A partial reply is discarded, so data is only left behind by a success. If no
                // specific error text was set, the name of the result stands in.
                op->data_.clear();
                op->error_ = exchange.error().empty() ? ToString(r) : exchange.error();
            }
        }
        op->result_ = r;
        // Must stay last: the release store makes data_, error_ and result_ visible to a thread
        // that sees done_ through an acquire load.
        op->done_.store(true, std::memory_order_release);
    });
    std::lock_guard<std::mutex> lock(layer.mutex);
    layer.workers.push_back(Worker{op, std::move(worker)});
    return op;
}

void TcpClient::AbortAll() {
    Layer().AbortAll();
}

// Joins ended workers first, so only those not yet seen as done are counted.
size_t TcpClient::ActiveCount() {
    TcpLayer& layer = Layer();
    Reap(layer);
    std::lock_guard<std::mutex> lock(layer.mutex);
    return layer.workers.size();
}

}  // namespace engine
