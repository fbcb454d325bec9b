// The network paths of the services: reading a large backend reply into records, and a run of
// sequential GETs through the backend request wrapper against a loopback server.
#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/os/Platform.h"
#include "services/LeaderboardData.h"
#include "services/ServerJson.h"
#include "services/WebRequest.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// The size is checked before each row, so the text ends at or a little past the target, by less
// than one row plus the closing two characters. Rows differ but repeat some values: row 13 has
// score 100000 - 13 = 99987, avatar 13 % 12 = 1 and guild 13.
std::string LeaderboardReply(size_t targetBytes) {
    std::string out = R"({"data":[)";
    for (int i = 0; out.size() < targetBytes; ++i) {
        if (i) out += ',';
        out += R"({"userId":"user-)" + std::to_string(i) + R"(","score":)" + std::to_string(100000 - i) +
               R"(,"infor":{"avatar":)" + std::to_string(i % 12) + R"(,"name":"Player )" + std::to_string(i) +
               R"(","guild":"guild-)" + std::to_string(i % 40) +
               R"(","hardCurrency":120,"softCurrency":45000,"gameEvent":["ev1","ev2"]}})";
    }
    out += "]}";
    return out;
}

void BM_ParseLeaderboard64K(benchmark::State& state) {
    const std::string text = LeaderboardReply(64 * 1024);
    size_t rows = 0;
    for (auto _ : state) {
        auto record =
            KivFramework::Server::ServerJson::ReadObject<KivFramework::Server::LeaderboardData>(text);
        if (!record) state.SkipWithError("reply not read");
        // Copied out on each pass because the record is gone when the pass ends; a failed read
        // counts as 0 rows.
        rows = record ? record->data.size() : 0;
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ParseLeaderboard64K)->Unit(benchmark::kMicrosecond);

// A minimal HTTP server on 127.0.0.1: one small JSON reply per connection.
class TinyServer {
public:
    // The port is left at zero, so the system picks a free one, and getsockname reads back which.
    // The socket is already listening when the constructor returns, so a client may connect before
    // the thread first polls.
    TinyServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(fd_, 64);
        socklen_t len = sizeof(addr);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Loop(); });
    }
    // The thread is joined before the socket is closed, so Loop never polls a closed descriptor.
    // An idle server notices the flag within about 20 ms.
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/leaderboard/position"; }

private:
    void Loop() {
        // Content-Length must match the body, which is 22 bytes; change both together.
        static const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 22\r\nConnection: "
            "close\r\n\r\n"
            R"({"rank":7,"score":640})";
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The timeout brings the loop back to check stop_; a bare accept could block for good
            // and hang the destructor's join.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            std::string req;
            char buf[4096];
            // The end of the headers may arrive split over two reads, so the search runs over
            // everything received so far. What was asked is not looked at, and the same reply goes
            // out even if the client stops early.
            while (req.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof(buf), 0);
                if (n <= 0) break;
                req.append(buf, static_cast<size_t>(n));
            }
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::shutdown(c, SHUT_WR);
            // Reads until the client closes its side. Closing with unread bytes could reset the
            // connection and cost the client the reply. Connections are served one at a time,
            // which is enough for sequential requests.
            while (::recv(c, buf, sizeof(buf), 0) > 0) {
            }
            ::close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    // Written by the destroying thread and read by the server thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_HundredSequentialLoopbackGets(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    TinyServer server;
    const std::string url = server.Url();
    // One iteration is a hundred requests, so a reported 5 ms means 50 us for each.
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            auto task =
                KivFramework::Server::WebRequest::Get(url, nullptr, std::string("leaderboard=bbb"), nullptr, 1);
            while (!task.IsDone()) {
                // The wait keeps this from being a busy loop, and the tick lets the engine move
                // the task on. A step of zero adds no game time.
                engine::Http::WaitForActivity(1);
                engine::Engine::Tick(0.f);
            }
            if (task.Result()->httpCode != 200) state.SkipWithError("request failed");
        }
    }
    engine::Engine::Reset();
}
// Wall time is what counts: CPU time of this thread would leave out the waiting and the server
// thread's share.
BENCHMARK(BM_HundredSequentialLoopbackGets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
