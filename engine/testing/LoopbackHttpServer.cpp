/*
 * Serves HTTP over a loopback socket for tests, recording what arrives and answering with what a
 * handler returns. An accept thread gives each connection its own thread, which reads one request,
 * records it, calls the handler, applies any gate, delay or drop the reply asks for, and closes
 * the socket. The request list and thread list are shared under one mutex, while the stop flag is
 * polled in the waits so that Stop can join every thread.
 */
#include "engine/testing/LoopbackHttpServer.h"

#include "engine/core/AsciiText.h"
#include "engine/net/Url.h"
#include "engine/testing/LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>

namespace engine::testing {
namespace {

// Limits of 1 MiB and 64 MiB. ReadUntil tests them before a read, so a buffer can pass its limit
// by up to one 16384-byte chunk.
constexpr size_t kMaxHead = 1u << 20;
constexpr size_t kMaxBody = 64u << 20;

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// Reads from fd into buf until `done(buf)` or the peer stops; false on a closed or silent peer.
template <typename Done>
bool ReadUntil(int fd, std::string& buf, size_t cap, const std::atomic<bool>& stop, Done done) {
    char chunk[16384];
    auto idleSince = std::chrono::steady_clock::now();
    // The condition is tested before any read, so bytes already in buf can satisfy it without
    // touching the socket.
    while (!done(buf)) {
        if (stop.load() || buf.size() > cap) return false;
        pollfd p{fd, POLLIN, 0};
        // The short 20 ms wait bounds how long a silent connection takes to notice the stop flag.
        const int n = ::poll(&p, 1, 20);
        if (n < 0) return false;
        if (n == 0) {
            // Silence is counted from the last bytes received, so a slow peer that keeps sending
            // isn't cut off after 10 seconds.
            if (std::chrono::steady_clock::now() - idleSince > std::chrono::seconds(10)) return false;
            continue;
        }
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0) return false;
        buf.append(chunk, static_cast<size_t>(got));
        idleSince = std::chrono::steady_clock::now();
    }
    return true;
}

}  // namespace

// Returns the first match. The pointer refers into this exchange's headers and is valid only while
// they stay unchanged.
const std::string* HttpExchange::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (AsciiText::EqualsIgnoreCase(n, name)) return &v;
    return nullptr;
}

size_t HttpExchange::HeaderCount(std::string_view name) const {
    size_t c = 0;
    for (const auto& [n, v] : headers)
        if (AsciiText::EqualsIgnoreCase(n, name)) ++c;
    return c;
}

Pairs HttpExchange::QueryFields() const {
    return Url::DecodePairs(query);
}
Pairs HttpExchange::FormFields() const {
    return Url::DecodePairs(body);
}

HttpReply HttpReply::Json(std::string body, int status) {
    HttpReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpReply HttpReply::Text(std::string body, int status) {
    HttpReply r = Json(std::move(body), status);
    r.contentType = "text/plain";
    return r;
}

HttpReply HttpReply::Dropped() {
    HttpReply r;
    r.drop = Drop::BeforeReply;
    return r;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = LoopbackListener::Open(port_);
    if (listenFd_ >= 0) acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

void LoopbackHttpServer::Stop() {
    // Only the first call does the work, so an explicit Stop followed by the destructor is
    // harmless.
    if (stop_.exchange(true)) return;
    // The accept thread goes first because it is the one that adds to connections_; after this
    // join the list can't grow.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moved out so the joins happen without the lock. A connection thread takes mutex_ to
        // record its request, and joining it while holding the mutex would deadlock.
        threads = std::move(connections_);
    }
    for (auto& t : threads)
        if (t.joinable()) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

std::vector<HttpExchange> LoopbackHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void LoopbackHttpServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stop_.load()) {
        const int fd = LoopbackListener::Accept(listenFd_, stop_);
        if (fd < 0) continue;
        ++accepted_;
        std::lock_guard<std::mutex> lock(mutex_);
        // Closing here covers every early return in Serve. Finished threads stay in the list until
        // Stop joins them.
        connections_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string buf;
    if (!ReadUntil(fd, buf, kMaxHead, stop_,
                   [](const std::string& b) { return b.find("\r\n\r\n") != std::string::npos; }))
        return;
    const size_t headEnd = buf.find("\r\n\r\n") + 4;
    HttpExchange ex;
    ex.head = buf.substr(0, headEnd);
    std::string_view head(ex.head);
    const size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    // For "GET /a?x=1 HTTP/1.1", sp1 is 3 and sp2 is 10, so the target is the 6 characters
    // "/a?x=1", split below into path "/a" and query "x=1". A line with fewer than two spaces ends
    // the connection unanswered.
    const size_t sp1 = requestLine.find(' ');
    const size_t sp2 = requestLine.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 == sp1) return;
    ex.method = std::string(requestLine.substr(0, sp1));
    ex.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    const size_t q = ex.target.find('?');
    ex.path = ex.target.substr(0, q);
    if (q != std::string::npos) ex.query = ex.target.substr(q + 1);
    size_t pos = lineEnd + 2;
    size_t contentLength = 0;
    // headEnd - 2 is where the blank line starts. With no headers, pos already equals it and the
    // loop is skipped.
    while (pos < headEnd - 2) {
        const size_t e = head.find("\r\n", pos);
        std::string_view line = head.substr(pos, e - pos);
        pos = e + 2;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name(line.substr(0, colon));
        std::string value(TrimSpaces(line.substr(colon + 1)));
        // The leading "0" makes an empty or non-numeric value parse as 0, while "12" becomes "012"
        // and still reads as decimal 12. If the header repeats, the last one wins.
        if (AsciiText::EqualsIgnoreCase(name, "Content-Length"))
            contentLength = std::min<size_t>(std::stoull("0" + value), kMaxBody);
        ex.headers.emplace_back(std::move(name), std::move(value));
    }
    // The head read may have pulled in the start of the body, so reading continues from those
    // bytes.
    std::string body = buf.substr(headEnd);
    if (!ReadUntil(fd, body, kMaxBody, stop_,
                   [contentLength](const std::string& b) { return b.size() >= contentLength; }))
        return;
    ex.body = body.substr(0, contentLength);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the handler and the gate, so a test can see the request while its reply
        // is still held.
        requests_.push_back(ex);
    }
    // Called without the lock, so handlers for simultaneous connections can overlap and must guard
    // their own shared data.
    HttpReply reply = handler_ ? handler_(ex) : HttpReply::Json("{}", 404);
    if (reply.gate) {
        // Arrival is counted before waiting, which lets a test know the reply is held before it
        // opens the gate.
        reply.gate->Arrive();
        while (!reply.gate->WaitFor(std::chrono::milliseconds(20)))
            if (stop_.load()) return;
    }
    if (reply.delaySeconds > 0 && !LoopbackListener::Sleep(reply.delaySeconds, stop_)) return;
    // Checked after the gate and delay, so a dropped reply can still be held first; the client
    // then sees a close with no bytes.
    if (reply.drop == HttpReply::Drop::BeforeReply) return;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [n, v] : reply.headers) out += n + ": " + v + "\r\n";
    // The full body size is announced even for MidBody. A 10-byte body is declared as 10 but only
    // 5 bytes follow, so the client sees a truncated reply.
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (reply.drop == HttpReply::Drop::MidBody) {
        out += reply.body.substr(0, reply.body.size() / 2);
        LoopbackListener::SendAll(fd, out.data(), out.size());
        return;
    }
    out += reply.body;
    LoopbackListener::SendAll(fd, out.data(), out.size());
    ::shutdown(fd, SHUT_WR);
    // Let the client read to the end before the socket goes away.
    std::string rest;
    // The condition is never true, so this ends when the peer closes, a read fails, the server
    // stops, 10 seconds pass in silence or more than 65536 bytes arrive.
    ReadUntil(fd, rest, 1 << 16, stop_, [](const std::string&) { return false; });
}

}  // namespace engine::testing
