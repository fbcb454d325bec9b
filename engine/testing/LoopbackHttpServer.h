#pragma once
// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of the network layer and
// the services. It records every request as it came off the wire (request line, headers in order,
// body) and answers through a handler with a scripted reply: a status and body, a delay, a hold
// until a gate opens, or a dropped connection. Every connection carries one exchange.
#include "engine/testing/Gate.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct HttpExchange {
    std::string method;
    std::string target;  // as sent: path and raw query
    std::string path;
    std::string query;  // raw, without '?'
    Pairs headers;      // wire order, names as sent
    std::string body;
    std::string head;  // the request line and headers, as sent

    // Case-insensitive; nullptr when absent.
    const std::string* Header(std::string_view name) const;
    size_t HeaderCount(std::string_view name) const;
    Pairs QueryFields() const;  // decoded
    Pairs FormFields() const;   // decoded from the body
};

struct HttpReply {
    enum class Drop { None, BeforeReply, MidBody };
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Pairs headers;
    double delaySeconds = 0;     // wall clock, before the reply is written
    std::shared_ptr<Gate> gate;  // held until the gate opens
    Drop drop = Drop::None;

    static HttpReply Json(std::string body, int status = 200);
    static HttpReply Text(std::string body, int status = 200);
    static HttpReply Dropped();
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpExchange&)>;
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<HttpExchange> Requests() const;
    size_t RequestCount() const;
    // Connections accepted, whether or not a request arrived on them.
    size_t ConnectionCount() const { return accepted_.load(); }
    void ClearRequests();
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> accepted_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<HttpExchange> requests_;
    std::vector<std::thread> connections_;
};

}  // namespace engine::testing
