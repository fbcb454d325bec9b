/*
 * Accepts connections on one thread and plays the script for each on a thread of its own. The
 * index handed to the script comes from the connection counter, and the finished threads stay in
 * `threads_` until Stop joins them. Waits look at `stop_`, so Stop need not sit out a gate, delay
 * or stall.
 */
#include "engine/testing/LoopbackTcpServer.h"

#include "engine/testing/LoopbackListener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace engine::testing {

LoopbackTcpServer::LoopbackTcpServer(Script script) : script_(std::move(script)) {
    listenFd_ = LoopbackListener::Open(port_);
    if (listenFd_ >= 0) acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackTcpServer::~LoopbackTcpServer() {
    Stop();
}

void LoopbackTcpServer::Stop() {
    if (stop_.exchange(true)) return;
    // The accept thread ends first: after that no connection thread can be added and nobody polls
    // the listening socket, which is closed last.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        threads = std::move(threads_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

int LoopbackTcpServer::UnusedPort() {
    int port = 0;
    const int fd = LoopbackListener::Open(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LoopbackTcpServer::AcceptLoop() {
    while (!stop_.load()) {
        const int fd = LoopbackListener::Accept(listenFd_, stop_);
        if (fd < 0) continue;
        const int index = connections_.fetch_add(1);
        std::lock_guard<std::mutex> lock(mutex_);
        // The thread owns `fd` and closes it here, so Serve may return early from any step.
        threads_.emplace_back([this, fd, index] {
            Serve(fd, index);
            ::close(fd);
        });
    }
}

void LoopbackTcpServer::Serve(int fd, int index) {
    TcpScript s = script_ ? script_(index) : TcpScript{};
    if (s.gate) {
        s.gate->Arrive();
        while (!s.gate->WaitFor(std::chrono::milliseconds(20)))
            if (stop_.load()) return;
    }
    if (s.delaySeconds > 0 && !LoopbackListener::Sleep(s.delaySeconds, stop_)) return;
    if (s.stall) {
        LoopbackListener::Sleep(3600, stop_);
        return;
    }
    if (!s.reply.empty()) LoopbackListener::SendAll(fd, s.reply.data(), s.reply.size());
    ::shutdown(fd, SHUT_WR);
}

}  // namespace engine::testing
