/*
 * Sends web requests to real loopback servers and checks both ends: what arrived on the wire and
 * what the awaited result holds. A test scripts the replies, runs its calls through Await and then
 * reads the recorded requests by index, so the order of the calls decides which record is which.
 * Where a test needs something to happen while a call is still waiting, a gate holds the reply
 * back until it is opened. The number of tries, the token pointer, the reachability and the
 * timeout setting are varied to show when a request is sent, repeated or given up.
 */
#include "services/WebRequest.h"

#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "tests/services/ServicesFixture.h"

#include <deque>
#include <mutex>

using namespace KivFramework::Server;
using engine::testing::Gate;
using engine::testing::HttpExchange;
using engine::testing::HttpReply;
using engine::testing::LoopbackHttpServer;
using engine::testing::NetPump;

namespace {

// Answers each request with the next scripted reply, then with the last one again.
class ScriptedServer {
public:
    ScriptedServer() : server_([this](const HttpExchange&) { return Next(); }) {}
    // Replaces the whole queue, so replies left over from an earlier script are dropped.
    void Script(std::vector<HttpReply> replies) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_.assign(replies.begin(), replies.end());
    }
    std::string Url(const std::string& path = "/api") const { return server_.BaseUrl() + path; }
    std::vector<HttpExchange> Requests() const { return server_.Requests(); }

private:
    HttpReply Next() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Without a script a request still succeeds, with an empty JSON object and status 200;
        // several tests below rely on it.
        if (replies_.empty()) return HttpReply::Json("{}");
        // Copied, since the pop on the next line destroys the front entry.
        HttpReply r = replies_.front();
        if (replies_.size() > 1) replies_.pop_front();
        return r;
    }
    std::mutex mutex_;
    std::deque<HttpReply> replies_;
    // Declared last on purpose: members are built in order and destroyed in reverse, so the mutex
    // and the queue that its callback uses exist for as long as the server does.
    LoopbackHttpServer server_;
};

class WebRequestTest : public fctest::ServicesTest {
protected:
    ScriptedServer server;
};

}  // namespace

TEST_F(WebRequestTest, TriesStopOnFinalAnswersAndRepeatOnOthers) {
    struct Case {
        int status;
        bool auth;
        size_t requests;
        size_t todos;
    };
    // 200, 400 and 500 end the call at once. 401 does so when a token pointer is passed, but
    // without one it is tried three times, like 404 and 302.
    const Case cases[] = {
        {200, false, 1, 0}, {400, false, 1, 0}, {500, false, 1, 0}, {500, true, 1, 0},
        {401, true, 1, 0},  {401, false, 3, 3}, {404, false, 3, 3}, {302, false, 3, 3},
    };
    for (const Case& c : cases) {
        // A server of its own for each case, so the request count starts at zero. Its single reply
        // answers every try.
        ScriptedServer s;
        s.Script({HttpReply::Json("{\"n\":" + std::to_string(c.status) + "}", c.status)});
        Log().Clear();
        auto res =
            Await(WebRequest::Get(s.Url(), nullptr, WebRequest::MapPtr{},
                                  c.auth ? &KivServer::UserToken : nullptr, WebRequest::RETRY_NUM));
        ASSERT_TRUE(res);
        EXPECT_EQ(s.Requests().size(), c.requests) << c.status << " auth " << c.auth;
        EXPECT_EQ(Log().Count("TODO"), c.todos) << c.status;
        // Success means that a reply arrived, whatever its status: it is true even for 404 after
        // the last try.
        EXPECT_TRUE(res->success);
        EXPECT_EQ(res->httpCode, c.status);
        EXPECT_EQ(res->rawData.value_or("<null>"), "{\"n\":" + std::to_string(c.status) + "}");
        EXPECT_EQ(res->parseObj, nullptr);
    }
}

TEST_F(WebRequestTest, AFinalAnswerAfterFailedTriesIsKept) {
    // One reply for each of the three tries: a status that is tried again, a broken connection,
    // then a final answer.
    server.Script({HttpReply::Json("busy", 503), HttpReply::Dropped(), HttpReply::Json("{\"ok\":1}", 200)});
    auto res = Await(WebRequest::Get(server.Url(), nullptr, WebRequest::MapPtr{}, nullptr, 3));
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(res->httpCode, 200);
    EXPECT_EQ(*res->rawData, "{\"ok\":1}");
    // Two, not three: the try that got the final answer logs nothing.
    EXPECT_EQ(Log().Count("TODO"), 2u);
}

TEST_F(WebRequestTest, ASilentBackendFailsEachTryAsAConnectionFailure) {
    // Every request of the backend gives up after 30 s without a byte, unless the setting says otherwise.
    EXPECT_EQ(WebRequest::MakeRequestGET(server.Url(), nullptr, nullptr).idleTimeoutSeconds, 30.0);
    EXPECT_EQ(WebRequest::MakeRequestPOST(server.Url(), nullptr, std::string()).idleTimeoutSeconds, 30.0);

    // Shortens the wait, so three silent tries take about 0.9 s instead of 90 s.
    engine::Settings::Set("backend_timeout_seconds", "0.3");
    auto gate = Gate::Make();
    HttpReply held = HttpReply::Json("{}");
    held.gate = gate;
    // The one scripted reply serves all tries, so each of them meets the same closed gate and
    // receives nothing.
    server.Script({held});
    auto res = Await(WebRequest::Post(server.Url(), nullptr, WebRequest::MapPtr{}, nullptr, 3));
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_FALSE(res->success);
    // Not an HTTP status: without a reply this field holds a small failure code, and 2 stands for
    // a failed connection.
    EXPECT_EQ(res->httpCode, 2);
    EXPECT_EQ(res->errorMsg.value_or(""), "No reply: nothing received for 0.3 s");
    // Releases the replies that the server still holds back.
    gate->Open();
}

TEST_F(WebRequestTest, TransportFailuresOnEveryTry) {
    server.Script({HttpReply::Dropped()});
    auto res = Await(WebRequest::Post(server.Url(), nullptr, WebRequest::MapPtr{}, nullptr, 3));
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_FALSE(res->success);
    EXPECT_EQ(res->httpCode, 2);
    ASSERT_TRUE(res->errorMsg);
    EXPECT_FALSE(res->errorMsg->empty());

    const int refused = engine::testing::LoopbackTcpServer::UnusedPort();
    // Nothing is expected to listen on this port, so the try fails before any request is received,
    // yet it ends with the same code 2 as a dropped connection.
    res = Await(WebRequest::Get("http://127.0.0.1:" + std::to_string(refused) + "/", nullptr, std::string(),
                                nullptr, 3));
    EXPECT_FALSE(res->success);
    EXPECT_EQ(res->httpCode, 2);

    // A reply too large to process.
    server.Script({HttpReply::Json(std::string(WebRequest::kMaxReplyBytes + 1, ' '))});
    res = Await(WebRequest::Get(server.Url(), nullptr, std::string(), nullptr, 1));
    EXPECT_FALSE(res->success);
    // The body was one byte over the limit; its code 4 keeps this case apart from the connection
    // failures.
    EXPECT_EQ(res->httpCode, 4);
}

TEST_F(WebRequestTest, RetryOfZeroStillSendsOnce) {
    server.Script({HttpReply::Json("x", 404)});
    for (int retry : {0, 1, -5}) {
        // The server keeps its records across the loop, so each round counts only what it added
        // itself.
        const size_t before = server.Requests().size();
        auto res = Await(WebRequest::Get(server.Url(), nullptr, std::string(), nullptr, retry));
        EXPECT_EQ(server.Requests().size() - before, 1u) << retry;
        EXPECT_EQ(res->httpCode, 404);
    }
}

TEST_F(WebRequestTest, GetQueriesKeepOrderAndEncodeFields) {
    auto fields = std::make_shared<StringMap>(StringMap{{"leaderboard", "bbb"}, {"skip", "0"}});
    Await(WebRequest::Get(server.Url("/leaderboard"), nullptr, fields, nullptr, 1));
    // Holds the characters that would otherwise split or end a query, and a field with a null
    // value.
    auto odd = std::make_shared<StringMap>(StringMap{{"id", "a&b=c#d?e f"}, {"n", std::nullopt}});
    Await(WebRequest::Get(server.Url("/leaderboard"), nullptr, odd, nullptr, 1));
    // An empty map and an empty text must both leave the address without a trailing question mark.
    Await(WebRequest::Get(server.Url("/plain"), nullptr, std::make_shared<StringMap>(), nullptr, 1));
    Await(WebRequest::Get(server.Url("/plain"), nullptr, std::string(), nullptr, 1));
    Await(WebRequest::Get(server.Url("/plain"), nullptr, std::string("a=1"), nullptr, 1));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 5u);
    EXPECT_EQ(reqs[0].target, "/leaderboard?leaderboard=bbb&skip=0");
    // A space becomes %20, not a plus sign, and the null field keeps its name with nothing after
    // the equals sign.
    EXPECT_EQ(reqs[1].target, "/leaderboard?id=a%26b%3Dc%23d%3Fe%20f&n=");
    EXPECT_EQ(reqs[2].target, "/plain");
    EXPECT_EQ(reqs[3].target, "/plain");
    // Query text is appended as it stands, unlike the text body of a POST, which is encoded.
    EXPECT_EQ(reqs[4].target, "/plain?a=1");
    for (const auto& r : reqs) EXPECT_EQ(r.method, "GET");
}

TEST_F(WebRequestTest, BodiesOfEachMethod) {
    auto form = std::make_shared<StringMap>(StringMap{{"idfv", "ad-1"}, {"platform", "and"}, {"x", "a b&c"}});
    Await(WebRequest::Post(server.Url(), nullptr, form, nullptr, 1));
    Await(WebRequest::Post(server.Url(), nullptr, std::make_shared<StringMap>(), nullptr, 1));
    Await(WebRequest::Post(server.Url(), nullptr, std::string("a=1&b=2"), nullptr, 1));
    Await(WebRequest::Put(server.Url(), nullptr, std::string(R"({"k":1})"), nullptr, 1));
    // The caller's own type must replace the default one of PUT; the header count further down
    // shows that it is not sent twice.
    auto replaceType = std::make_shared<StringMap>(StringMap{{"Content-Type", "text/plain"}});
    Await(WebRequest::Put(server.Url(), replaceType, std::string("plain"), nullptr, 1));
    // The same kind of map that POST sends as form fields becomes a JSON object here, so quotes in
    // names and values need escaping.
    Await(WebRequest::Put(server.Url(), nullptr,
                          std::make_shared<StringMap>(StringMap{{"a", "1"}, {"b\"", "x\"y"}}), nullptr, 1));
    Await(WebRequest::Patch(server.Url(), nullptr, std::string("patch-body"), nullptr, 1));
    auto del = Await(WebRequest::Delete(server.Url(), nullptr, nullptr, 1));

    // The calls were awaited one by one, so index n is the n-th call above: 0 to 2 are POST, 3 to
    // 5 PUT, 6 PATCH and 7 DELETE.
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 8u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "idfv=ad-1&platform=and&x=a%20b%26c");
    EXPECT_EQ(*reqs[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[1].body, "");
    // An empty body still announces its length.
    EXPECT_EQ(*reqs[1].Header("Content-Length"), "0");
    EXPECT_EQ(reqs[2].body, "a%3D1%26b%3D2");  // the text form encodes the whole text
    EXPECT_EQ(reqs[3].method, "PUT");
    EXPECT_EQ(reqs[3].body, R"({"k":1})");
    EXPECT_EQ(*reqs[3].Header("Accept"), "application/json");
    EXPECT_EQ(*reqs[3].Header("Content-Type"), "application/json");
    EXPECT_EQ(reqs[4].HeaderCount("Content-Type"), 1u);
    EXPECT_EQ(*reqs[4].Header("Content-Type"), "text/plain");
    EXPECT_EQ(reqs[5].body, R"({"a":"1","b\"":"x\"y"})");
    EXPECT_EQ(reqs[6].method, "PATCH");
    EXPECT_EQ(reqs[6].body, "patch-body");
    const std::string* accept = reqs[6].Header("Accept");
    // PATCH gets none of PUT's JSON defaults. The header may be absent or hold some other value,
    // so both are accepted.
    EXPECT_TRUE(!accept || *accept != "application/json");
    EXPECT_EQ(reqs[6].Header("Content-Type"), nullptr);
    EXPECT_EQ(reqs[7].method, "DELETE");
    EXPECT_EQ(reqs[7].body, "");
    EXPECT_TRUE(del->success);
    // The server did answer with a body, but DELETE does not hand it on.
    EXPECT_FALSE(del->rawData.has_value());
}

TEST_F(WebRequestTest, NullValuesBecomeEmptyInTheCallersMaps) {
    auto header = std::make_shared<StringMap>(StringMap{{"X-Trace", std::nullopt}, {"X-Other", "1"}});
    auto body = std::make_shared<StringMap>(StringMap{{"a", std::nullopt}});
    Await(WebRequest::Post(server.Url(), header, body, nullptr, 1));
    // The request changes the maps it is given: a caller that keeps such a map finds empty text
    // where null was.
    EXPECT_EQ(*header->Find("X-Trace"), std::optional<std::string>(""));
    EXPECT_EQ(*body->Find("a"), std::optional<std::string>(""));
    auto req = server.Requests().at(0);
    // The header is sent with an empty value, not left out.
    ASSERT_NE(req.Header("X-Trace"), nullptr);
    EXPECT_EQ(*req.Header("X-Trace"), "");
    EXPECT_EQ(req.body, "a=");
    WebRequest::VeriryDictionary(nullptr);  // a null map is left alone
}

TEST_F(WebRequestTest, TheTokenGoesOnlyWhenGivenAndIsReadForEveryTry) {
    // Before any login.
    Await(WebRequest::Get(server.Url(), nullptr, std::string(), &KivServer::UserToken, 1));
    KivServer::UserToken = "Bearer abc";
    Await(WebRequest::Get(server.Url(), nullptr, std::string(), nullptr, 1));
    Await(WebRequest::Get(server.Url(), nullptr, std::string(), &KivServer::UserToken, 1));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 3u);
    // A token pointer was passed, but the token itself had no value yet, so no header is sent.
    EXPECT_EQ(reqs[0].Header("authorization"), nullptr);
    // The token was set by now, but this call passed no pointer.
    EXPECT_EQ(reqs[1].Header("authorization"), nullptr);
    ASSERT_NE(reqs[2].Header("authorization"), nullptr);
    EXPECT_EQ(*reqs[2].Header("authorization"), "Bearer abc");
    EXPECT_EQ(reqs[2].HeaderCount("authorization"), 1u);

    // A login that completes while a call waits counts from its next try on.
    KivServer::UserToken.reset();
    auto gate = Gate::Make();
    HttpReply held = HttpReply::Json("busy", 404);
    held.gate = gate;
    // 404 without a final answer is what leads to a second try, which then gets the 200.
    server.Script({held, HttpReply::Json("{}", 200)});
    auto task = WebRequest::Get(server.Url(), nullptr, std::string(), &KivServer::UserToken, 3);
    // Once the gate is reached, the first request has already left without a token, so setting one
    // now can affect only the next try.
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    KivServer::UserToken = "Bearer later";
    gate->Open();
    auto res = Await(task);
    EXPECT_EQ(res->httpCode, 200);
    reqs = server.Requests();
    // Three records from the first part plus two tries: index 3 is the held try and index 4 the
    // repeated one.
    ASSERT_EQ(reqs.size(), 5u);
    EXPECT_EQ(reqs[3].Header("authorization"), nullptr);
    EXPECT_EQ(*reqs[4].Header("authorization"), "Bearer later");
    // The token must not appear in the log, whichever call wrote the line.
    for (const auto& line : Log().Lines())
        EXPECT_EQ(line.text.find("Bearer"), std::string::npos) << line.text;
}

TEST_F(WebRequestTest, WaitsForTheNetworkBeforeATry) {
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    // With a single try allowed, the request that goes out at the end shows that waiting for the
    // network does not use up a try.
    auto task = WebRequest::Get(server.Url(), nullptr, std::string(), nullptr, 1);
    engine::testing::NetPump::Seconds(10);
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(server.Requests().size(), 0u);
    // Mobile data is as good as any other network for ending the wait.
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    engine::testing::NetPump::Seconds(3.1);  // the next look at the network is at most 3 s away
    auto res = Await(task);
    EXPECT_EQ(res->httpCode, 200);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebRequestTest, CallsRunSideBySide) {
    auto gate = Gate::Make();
    HttpReply held = HttpReply::Json("{\"slow\":1}");
    held.gate = gate;
    server.Script({held, HttpReply::Json("{\"fast\":1}")});
    auto slow = WebRequest::Get(server.Url("/slow"), nullptr, std::string(), nullptr, 1);
    // The slow call must have taken the held reply before the fast one starts, or the two could
    // swap replies.
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    auto fast = WebRequest::Get(server.Url("/fast"), nullptr, std::string(), nullptr, 1);
    EXPECT_EQ(*Await(fast)->rawData, "{\"fast\":1}");
    EXPECT_FALSE(slow.IsDone());
    gate->Open();
    EXPECT_EQ(*Await(slow)->rawData, "{\"slow\":1}");
}
