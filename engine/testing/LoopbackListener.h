#pragma once
// The listening socket of the loopback test servers: 127.0.0.1, an ephemeral port, and an accept
// that gives up every few milliseconds so the server can look at its stop flag.
#include <atomic>

namespace engine::testing {

class LoopbackListener {
public:
    // -1 when no socket could be opened; `port` receives the chosen port.
    static int Open(int& port);
    // A connected socket, or -1 when nothing arrived within `sliceMs` or `stop` is set.
    static int Accept(int listenFd, const std::atomic<bool>& stop, int sliceMs = 20);
    // Sends all of `data`; false when the peer went away.
    static bool SendAll(int fd, const char* data, size_t size);
    // Sleeps up to `seconds` in short slices; false when `stop` was set meanwhile.
    static bool Sleep(double seconds, const std::atomic<bool>& stop);
};

}  // namespace engine::testing
