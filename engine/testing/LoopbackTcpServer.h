#pragma once
// A TCP server on 127.0.0.1 with an ephemeral port that answers each connection with a scripted
// reply and closes it: the shape of a daytime-protocol server. Scripts can delay, hold the reply
// until a gate opens, stall (keep the connection open and silent), or close without a word.
#include "engine/testing/Gate.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct TcpScript {
    std::string reply;
    double delaySeconds = 0;
    std::shared_ptr<Gate> gate;
    bool stall = false;  // never answer; the connection stays open until the server stops

    static TcpScript Reply(std::string text) {
        TcpScript s;
        s.reply = std::move(text);
        return s;
    }
    static TcpScript Stall() {
        TcpScript s;
        s.stall = true;
        return s;
    }
};

class LoopbackTcpServer {
public:
    // Called for each connection with its index (0, 1, ...).
    using Script = std::function<TcpScript(int index)>;
    explicit LoopbackTcpServer(Script script);
    ~LoopbackTcpServer();
    LoopbackTcpServer(const LoopbackTcpServer&) = delete;
    LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

    int port() const { return port_; }
    int Connections() const { return connections_.load(); }
    void Stop();

    // A loopback port on which nothing listens (connections are refused).
    static int UnusedPort();

private:
    void AcceptLoop();
    void Serve(int fd, int index);

    Script script_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace engine::testing
