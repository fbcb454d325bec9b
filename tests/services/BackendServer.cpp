/*
 * Routes each HTTP request through a fixed table and answers it with canned JSON. Handle refuses
 * unknown paths, wrong methods and missing tokens in that order, then takes the oldest reply
 * queued by Script for the path, or falls back on DefaultReply. The queues in scripts_ are shared
 * by Script, Reset and Handle, so each of them takes mutex_ to touch them. Received requests are
 * recorded by server_ itself, and Requests reads them back from there.
 */
#include "tests/services/BackendServer.h"

namespace fctest {
namespace {

// A path has exactly one accepted method; auth tells Handle whether to demand the token.
struct Route {
    const char* method;
    const char* path;
    bool auth;
};

constexpr Route kRoutes[] = {
    {"POST", "/register", false},
    {"GET", "/getInfo", true},
    {"POST", "/setInfo", true},
    {"GET", "/leaderboard", true},
    {"GET", "/leaderboard/position", true},
    {"POST", "/leaderboard/addScore", true},
    {"GET", "/guild/info", true},
    {"GET", "/guild/member", true},
    {"POST", "/guild/join", true},
    {"POST", "/guild/leave", true},
    {"GET", "/guild/statistics", false},
    {"GET", "/gameplay/getInfo", true},
    {"POST", "/gameplay/play", true},
    {"POST", "/gameplay/end", true},
    {"GET", "/event/getAll", true},
    {"GET", "/event/getInfor", true},
    {"POST", "/event/join", true},
    {"POST", "/event/claimReward", true},
};

// Compares whole paths, so "/guild" does not match "/guild/info". The pointer refers to the static
// table and stays valid; null means the path is unknown.
const Route* FindRoute(const std::string& path) {
    for (const Route& r : kRoutes)
        if (path == r.path) return &r;
    return nullptr;
}

}  // namespace

// The handler captures this, so the object must stay at its address while the server runs. server_
// is declared last in the class, so mutex_ and scripts_ are built before it and destroyed after
// it, and Handle finds them alive at both ends.
BackendServer::BackendServer() : server_([this](const HttpExchange& ex) { return Handle(ex); }) {}

// A reply queued for a path outside kRoutes is not handed out, because Handle answers 404 before
// it looks at the queues.
void BackendServer::Script(const std::string& path, HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[path].push_back(std::move(reply));
}

void BackendServer::Reset() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_.clear();
    }
    // Called after the lock is released, so mutex_ is not held while the server does its own work.
    server_.ClearRequests();
}

std::vector<HttpExchange> BackendServer::Requests(const std::string& path) const {
    std::vector<HttpExchange> out;
    for (auto& ex : server_.Requests())
        if (path.empty() || ex.path == path) out.push_back(ex);
    return out;
}

// The arguments are pasted in unescaped, so they must hold no quotes or backslashes.
std::string BackendServer::UserInfoJson(const std::string& name, const std::string& guild) {
    return R"({"avatar":3,"name":")" + name + R"(","guild":")" + guild +
           R"(","hardCurrency":50,"softCurrency":1200,"gameEvent":["ev1"]})";
}

// The id also names the leaderboard: "e1" gives "lb_e1". Dates are milliseconds sent as text.
// openDate equals kNowMs, startDate is one hour later and endDate 24 hours after that, so at
// kNowMs the event is open but not yet started.
std::string BackendServer::EventInfoJson(const std::string& id) {
    return R"({"eventId":")" + id +
           R"(","eventType":"guild_war","conditionJoin":["lv5"],"rewrard":[{"rank":1,"rewards":[{"key":"gem","value":100}]}],)"
           R"("infor":{"scoreRule":[{"mode":"story","level":3,"score":10,"result":"win"}]},)"
           R"("openDate":"1700000000000","startDate":"1700003600000","endDate":"1700090000000",)"
           R"("leaderboard":"lb_)" +
           id + R"(","iapOffer":["pack1"]})";
}

// Depends on the path alone, so "/setInfo" returns the same user whatever was posted. A path added
// to kRoutes needs a branch here too, or it falls through to the final 404.
HttpReply BackendServer::DefaultReply(const std::string& path) const {
    const std::string user = UserInfoJson();
    if (path == "/register")
        return HttpReply::Json(std::string(R"({"token":")") + kToken + R"(","userInfor":)" + user +
                               R"(,"now":")" + std::to_string(kNowMs) + R"("})");
    if (path == "/getInfo" || path == "/setInfo" || path == "/event/join") return HttpReply::Json(user);
    if (path == "/leaderboard")
        return HttpReply::Json(R"({"data":[{"userId":"u1","score":900,"infor":)" + user +
                               R"(},{"userId":"u2","score":800,"infor":)" + UserInfoJson("two") + "}]}");
    if (path == "/leaderboard/position") return HttpReply::Json(R"({"rank":7,"score":640})");
    if (path == "/leaderboard/addScore") return HttpReply::Json(R"({"score":700})");
    if (path == "/guild/info")
        return HttpReply::Json(R"({"infor":{"name":"testguild","avatar_guild":2},"members":12})");
    if (path == "/guild/member")
        return HttpReply::Json("{\"data\":[" + user + "," + UserInfoJson("two") + "]}");
    if (path == "/guild/join")
        return HttpReply::Json(R"({"success":true,"message":"joined","userInfo":)" +
                               UserInfoJson("kiv", "testguild") + "}");
    if (path == "/guild/leave")
        return HttpReply::Json(R"({"success":true,"message":"left","userInfo":)" + UserInfoJson("kiv", "") +
                               "}");
    if (path == "/guild/statistics")
        return HttpReply::Json(
            R"({"tried":5,"pass":3,"eventScore":77,"messages":["hi"],"topUser":[{"userId":"u1","score":9,"infor":{"name":"top","avatar":4}}]})");
    if (path == "/gameplay/getInfo") return HttpReply::Json(R"({"tried":2,"pass":1,"message":"keep going"})");
    if (path == "/gameplay/play") return HttpReply::Json(R"({"gameId":"g-42"})");
    // gameId is a number here but text in the reply to "/gameplay/play", so a reader of both must
    // accept either type.
    if (path == "/gameplay/end") return HttpReply::Json(R"({"gameId":42})");
    if (path == "/event/getAll")
        return HttpReply::Json("{\"data\":[" + EventInfoJson("e1") + "," + EventInfoJson("e2") + "]}");
    if (path == "/event/getInfor") return HttpReply::Json(EventInfoJson("e1"));
    if (path == "/event/claimReward")
        return HttpReply::Json(R"({"userInfor":)" + UserInfoJson("claimed") +
                               R"(,"rewards":[{"key":"gem","value":5},{"key":"cash","value":300}]})");
    return HttpReply::Json(R"({"error":"not found","error_id":404})", 404);
}

// A request refused with 404, 405 or 401 leaves the queue untouched; the scripted reply waits for
// the next request that passes these checks.
HttpReply BackendServer::Handle(const HttpExchange& ex) {
    const Route* route = FindRoute(ex.path);
    if (!route) return HttpReply::Json(R"({"error":"not found","error_id":404})", 404);
    if (ex.method != route->method) return HttpReply::Json(R"({"error":"method","error_id":405})", 405);
    if (route->auth) {
        const std::string* auth = ex.Header("authorization");
        if (!auth || *auth != std::string("Bearer ") + kToken)
            return HttpReply::Json(R"({"error":"unauthorized","error_id":401})", 401);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = scripts_.find(ex.path);
        // A used-up queue stays in the map as an empty deque, so finding the path is not enough:
        // front() on an empty deque is undefined.
        if (it != scripts_.end() && !it->second.empty()) {
            HttpReply r = std::move(it->second.front());
            it->second.pop_front();
            return r;
        }
    }
    return DefaultReply(ex.path);
}

}  // namespace fctest
