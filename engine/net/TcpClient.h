#pragma once
// A TCP client that connects, reads the peer's reply to its end and hands the bytes to the main
// thread. The exchange runs on a worker thread; the caller looks at isDone() once per frame.
// Connecting and reading each have a time-out (wall clock), and the reply has a size cap, so a
// peer that stalls or floods ends as a failed read, never as a hang.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

enum class TcpResult {
    InProgress = 0,
    Success = 1,        // the peer closed the connection after its reply
    ResolveFailed = 2,  // the host name has no address
    ConnectFailed = 3,  // refused, unreachable, or not connected within the time-out
    ReadFailed = 4,     // reset or another socket error while reading
    TimedOut = 5,       // the reply did not end within the read time-out
    TooLarge = 6,       // the reply grew past the cap
    Aborted = 7,
};

struct TcpReadRequest {
    std::string host;
    int port = 0;
    double connectTimeoutSeconds = 10;
    double readTimeoutSeconds = 10;  // for the whole reply, from the moment of connection
    size_t maxBytes = 64 * 1024;
};

class TcpReadOperation {
public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once isDone().
    TcpResult result() const { return isDone() ? result_ : TcpResult::InProgress; }
    bool ok() const { return result() == TcpResult::Success; }
    const std::string& data() const { return data_; }
    const std::string& error() const { return error_; }
    // Asks the worker to stop; the operation ends as Aborted soon after.
    void Abort() { cancel_.store(true, std::memory_order_release); }

private:
    friend class TcpClient;
    friend class TcpExchange;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    TcpResult result_ = TcpResult::InProgress;
    std::string data_;
    std::string error_;
};

class TcpClient {
public:
    static std::shared_ptr<TcpReadOperation> ReadToEnd(TcpReadRequest request);
    // Aborts every exchange and waits for the workers (engine reset, exit).
    static void AbortAll();
    static size_t ActiveCount();
};

const char* ToString(TcpResult r);

}  // namespace engine
