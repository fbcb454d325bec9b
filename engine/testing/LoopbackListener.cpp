/*
 * Opens the listening socket of a test server and supplies the accept, send and sleep steps its
 * threads run on. Nothing is kept between calls: the caller owns each descriptor returned and
 * passes in its own stop flag. Accept and Sleep wait in short slices because another thread sets
 * that flag.
 */
#include "engine/testing/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace engine::testing {

int LoopbackListener::Open(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    // Binding to port 0 lets the kernel choose, so the real number has to be read back from the
    // socket.
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

int LoopbackListener::Accept(int listenFd, const std::atomic<bool>& stop, int sliceMs) {
    if (stop.load()) return -1;
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, sliceMs) <= 0) return -1;
    return ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
}

bool LoopbackListener::SendAll(int fd, const char* data, size_t size) {
    size_t sent = 0;
    while (sent < size) {
        // One send may take only part of the data, so the next starts at `sent`; MSG_NOSIGNAL
        // makes a closed peer an error instead of a SIGPIPE.
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool LoopbackListener::Sleep(double seconds, const std::atomic<bool>& stop) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
    while (std::chrono::steady_clock::now() < end) {
        if (stop.load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !stop.load();
}

}  // namespace engine::testing
