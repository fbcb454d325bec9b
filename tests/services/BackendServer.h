#pragma once
// A loopback stand-in for the game backend: the 18 paths with their methods, the token rule
// (every path but "/register" and "/guild/statistics" wants "authorization: Bearer <token>"),
// default replies in the backend's shapes, and scripted one-off replies per path.
#include "engine/testing/LoopbackHttpServer.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fctest {

using engine::testing::HttpExchange;
using engine::testing::HttpReply;

class BackendServer {
public:
    static constexpr const char* kToken = "tok-123";
    static constexpr long long kNowMs = 1700000000000;  // 2023-11-14 22:13:20 UTC

    BackendServer();

    std::string BaseUrl() const { return server_.BaseUrl(); }
    // The next request on `path` gets `reply` (after the token check); queued replies go in order.
    void Script(const std::string& path, HttpReply reply);
    void Script(const std::string& path, int status, std::string body) {
        Script(path, HttpReply::Json(std::move(body), status));
    }
    // Requests on `path` ("" for all), in arrival order.
    std::vector<HttpExchange> Requests(const std::string& path = "") const;
    size_t Count(const std::string& path = "") const { return Requests(path).size(); }
    void Clear() { server_.ClearRequests(); }
    // Forgets the scripted replies and the recorded requests.
    void Reset();

    static std::string UserInfoJson(const std::string& name = "kiv", const std::string& guild = "");
    static std::string EventInfoJson(const std::string& id);

private:
    HttpReply Handle(const HttpExchange& ex);
    HttpReply DefaultReply(const std::string& path) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::deque<HttpReply>> scripts_;
    engine::testing::LoopbackHttpServer server_;
};

}  // namespace fctest
