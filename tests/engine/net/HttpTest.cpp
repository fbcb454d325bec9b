/*
 * Sends HTTP requests to servers inside the test process and compares both ends: what the finished
 * operation reports and what the server recorded. Tests that only need the outcome go through Run,
 * which sends and pumps until the operation is done. Tests that must look at an exchange in flight
 * call Http::Send themselves and have the handler hold its reply behind a gate. Their order
 * matters: wait until gate->Arrived() is 1, act on the client, and open the gate only afterwards,
 * or the reply could win the race.
 */
#include "engine/net/Http.h"

#include "engine/testing/Harness.h"
#include "engine/testing/LoopbackHttpServer.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "engine/testing/NetPump.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using namespace engine::testing;

namespace {

class HttpTest : public EngineTest {
protected:
    // A wait that gives up fails through EXPECT, not ASSERT, so the unfinished operation still
    // comes back and the caller's own checks run on it. The request is moved in, so set every
    // field before the call.
    std::shared_ptr<HttpOperation> Run(HttpRequest req) {
        auto op = Http::Send(std::move(req));
        EXPECT_TRUE(NetPump::Until([&] { return op->isDone(); }));
        return op;
    }
    // Binary mode keeps the bytes free of newline translation. A file that cannot be opened reads
    // as an empty string, so a missing download shows up as a mismatch against the expected text.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(HttpTest, GetSendsHeadersInOrderAndReadsTheReply) {
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply::Json(R"({"ok":true})"); });
    HttpRequest req = HttpRequest::Get(server.BaseUrl() + "/json/?a=1");
    req.SetHeader("X-First", "1");
    // An empty value is still a header to send: the server must see the name with nothing after
    // it, not lose the line.
    req.SetHeader("X-Empty", "");
    req.SetHeader("X-Second", "2");
    req.SetHeader("x-first", "replaced");  // same name, any case: replaces in place
    auto op = Run(std::move(req));

    EXPECT_EQ(op->result(), HttpResult::Success);
    EXPECT_EQ(op->responseCode(), 200);
    EXPECT_TRUE(op->hasText());
    EXPECT_EQ(op->text(), R"({"ok":true})");
    EXPECT_FALSE(op->hasError());
    EXPECT_EQ(op->TransportCode(), 0);

    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    EXPECT_EQ(reqs[0].target, "/json/?a=1");
    std::vector<std::string> custom;
    // Collects the test's own headers in wire order and skips those the client adds. The prefix
    // test is case-sensitive, so the expected list also proves that the replacement kept the first
    // spelling: sent as "x-first" it would be filtered out here.
    for (const auto& [n, v] : reqs[0].headers)
        if (n.rfind("X-", 0) == 0) custom.push_back(n + "=" + v);
    EXPECT_EQ(custom, (std::vector<std::string>{"X-First=replaced", "X-Empty=", "X-Second=2"}));
    // An Expect header would ask the server for an interim reply before the body is sent.
    EXPECT_EQ(reqs[0].Header("Expect"), nullptr);
}

TEST_F(HttpTest, MethodsAndBodiesGoOnTheWireAsGiven) {
    // Echoing the body lets one text check cover both directions: the body reached the handler and
    // the reply came back whole.
    LoopbackHttpServer server([](const HttpExchange& ex) { return HttpReply::Text("echo:" + ex.body); });
    // hasBody tells a body set to the empty string from one that was not set at all; both must
    // arrive as empty. A null contentType means that no such header is set and none may appear.
    struct Case {
        const char* method;
        bool hasBody;
        const char* body;
        const char* contentType;
    };
    const Case cases[] = {
        {"POST", true, "a=1&b=2", "application/x-www-form-urlencoded"},
        {"POST", false, "", nullptr},
        {"PUT", true, R"({"k":"v"})", "application/json"},
        {"PUT", true, "", nullptr},
        {"PATCH", true, "raw bytes", nullptr},
        {"PURGE", false, "", nullptr},
    };
    for (const Case& c : cases) {
        // The server is shared by all cases, so its record is emptied first; otherwise the count
        // of 1 and reqs[0] below would refer to earlier cases.
        server.ClearRequests();
        HttpRequest req;
        req.method = c.method;
        req.url = server.BaseUrl() + "/m";
        if (c.hasBody) req.SetBody(c.body);
        if (c.contentType) req.SetHeader("Content-Type", c.contentType);
        auto op = Run(std::move(req));
        EXPECT_EQ(op->result(), HttpResult::Success) << c.method;
        EXPECT_EQ(op->text(), std::string("echo:") + c.body) << c.method;
        auto reqs = server.Requests();
        ASSERT_EQ(reqs.size(), 1u);
        EXPECT_EQ(reqs[0].method, c.method);
        EXPECT_EQ(reqs[0].body, c.body);
        const std::string* ct = reqs[0].Header("Content-Type");
        if (c.contentType) {
            // Fatal on purpose: the next line dereferences the pointer.
            ASSERT_NE(ct, nullptr);
            EXPECT_EQ(*ct, c.contentType);
        } else {
            // No form content type that nobody asked for.
            EXPECT_EQ(ct, nullptr) << c.method;
        }
    }
}

TEST_F(HttpTest, DeleteDropsTheReplyBody) {
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply::Text("gone"); });
    HttpRequest req;
    req.method = "DELETE";
    req.url = server.BaseUrl() + "/x";
    // The server does send "gone". With keepBody off the exchange still counts as a success, but
    // the text stays empty and hasText() is false.
    req.keepBody = false;
    auto op = Run(std::move(req));
    EXPECT_EQ(op->result(), HttpResult::Success);
    EXPECT_FALSE(op->keepsBody());
    EXPECT_FALSE(op->hasText());
    EXPECT_EQ(op->text(), "");
    EXPECT_EQ(server.Requests().at(0).method, "DELETE");
}

TEST_F(HttpTest, FailuresEndWithTheirKind) {
    // Each path selects one way to fail, so a single server covers the table below. Paths without
    // a branch get a plain 200.
    LoopbackHttpServer server([](const HttpExchange& ex) {
        if (ex.path == "/drop") return HttpReply::Dropped();
        if (ex.path == "/half") {
            HttpReply r = HttpReply::Text(std::string(1000, 'x'));
            // The head of the reply gets through before the cut, which is why this case expects
            // status 200 together with a connection error, while "/drop" expects status 0.
            r.drop = HttpReply::Drop::MidBody;
            return r;
        }
        if (ex.path == "/huge") return HttpReply::Text(std::string(5000, 'x'));
        if (ex.path == "/slow") {
            HttpReply r = HttpReply::Text("late");
            // Ten times the 0.3 s limit that this path gets below, so the time-out comes first by
            // a wide margin.
            r.delaySeconds = 3;
            return r;
        }
        if (ex.path == "/missing") return HttpReply::Text("no such page", 404);
        return HttpReply::Text("ok");
    });
    // A port with no listener, for the cases that must fail without reaching the server.
    const int refused = LoopbackTcpServer::UnusedPort();
    // code is compared with TransportCode() and status with responseCode(). They are independent:
    // a 404 is a complete exchange, so its code is 0, while a reply that breaks off or grows too
    // large has a nonzero code next to status 200.
    struct Case {
        std::string url;
        HttpResult result;
        int code;
        long status;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(refused) + "/", HttpResult::ConnectionError, 2, 0},
        {server.BaseUrl() + "/drop", HttpResult::ConnectionError, 2, 0},
        {server.BaseUrl() + "/half", HttpResult::ConnectionError, 2, 200},
        {server.BaseUrl() + "/huge", HttpResult::DataProcessingError, 4, 200},
        {server.BaseUrl() + "/slow", HttpResult::ConnectionError, 2, 0},
        {server.BaseUrl() + "/missing", HttpResult::ProtocolError, 0, 404},
        {"ftp://127.0.0.1:" + std::to_string(refused) + "/", HttpResult::ConnectionError, 2, 0},
        {"not a url", HttpResult::ConnectionError, 2, 0},
    };
    for (const Case& c : cases) {
        HttpRequest req = HttpRequest::Get(c.url);
        // The cap lies between the two long replies: the 5000 bytes of "/huge" exceed it, while
        // the 1000 of "/half" stay below, so that case can fail only through the dropped
        // connection.
        req.maxBodyBytes = 4096;
        // Short only where the time-out is the point, so a busy machine cannot turn the others.
        req.timeoutSeconds = c.url.find("/slow") != std::string::npos ? 0.3 : 5.0;
        auto op = Run(std::move(req));
        EXPECT_EQ(op->result(), c.result) << c.url;
        EXPECT_EQ(op->TransportCode(), c.code) << c.url;
        EXPECT_EQ(op->responseCode(), c.status) << c.url;
        EXPECT_TRUE(op->hasError()) << c.url;
        // Only transport failures must leave no text, not even the part already received. The 404
        // case has code 0 and keeps its body, as checked after the loop.
        if (c.code != 0) {
            EXPECT_EQ(op->text(), "") << c.url;
        }
    }
    // An error status still carries its reply and the status line as the error text.
    auto op = Run(HttpRequest::Get(server.BaseUrl() + "/missing"));
    EXPECT_TRUE(op->hasText());
    EXPECT_EQ(op->text(), "no such page");
    EXPECT_EQ(op->error(), "HTTP/1.1 404 Not Found");
}

TEST_F(HttpTest, MalformedRequestsAreRefusedWithoutSending) {
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply::Text("ok"); });
    HttpRequest bad;
    // The line break would end the request line early and turn the rest into a header of its own.
    // Unlike a bad header, a bad method fails the whole request.
    bad.method = "GET\r\nX:";
    bad.url = server.BaseUrl() + "/";
    auto op = Run(std::move(bad));
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);

    // A header that would split the request is dropped, the rest goes out.
    HttpRequest req = HttpRequest::Get(server.BaseUrl() + "/");
    req.SetHeader("X-Ok", "1");
    req.SetHeader("X-Injected", "v\r\nX-Evil: 1");
    op = Run(std::move(req));
    EXPECT_EQ(op->result(), HttpResult::Success);
    auto reqs = server.Requests();
    // Two requests were made but one is recorded: the one with the malformed method did not reach
    // the server.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_NE(reqs[0].Header("X-Ok"), nullptr);
    EXPECT_EQ(reqs[0].Header("X-Injected"), nullptr);
    EXPECT_EQ(reqs[0].Header("X-Evil"), nullptr);
    EXPECT_TRUE(Log().Contains("malformed header", LogLevel::Warning));
}

TEST_F(HttpTest, DownloadsToAFileAndRemovesItOnFailure) {
    auto gate = Gate::Make();
    LoopbackHttpServer server([gate](const HttpExchange& ex) {
        if (ex.path == "/file.bin") return HttpReply::Text(std::string(20000, 'z'));
        if (ex.path == "/half") {
            HttpReply r = HttpReply::Text(std::string(20000, 'z'));
            r.drop = HttpReply::Drop::MidBody;
            return r;
        }
        if (ex.path == "/held") {
            HttpReply r = HttpReply::Text("late");
            r.gate = gate;
            return r;
        }
        return HttpReply::Text("missing", 404);
    });
    // All downloads but the last share this path. The first one leaves a complete file behind, so
    // the "/half" run also shows that an older file does not survive a failed download.
    const auto target = DataDir() / "download.tmp";
    auto download = [&](const std::string& path) {
        HttpRequest req = HttpRequest::Get(server.BaseUrl() + path);
        req.downloadPath = target.string();
        return Run(std::move(req));
    };
    auto ok = download("/file.bin");
    EXPECT_EQ(ok->result(), HttpResult::Success);
    EXPECT_FALSE(ok->hasText());
    EXPECT_EQ(ReadFile(target), std::string(20000, 'z'));

    // "/half" breaks off in the body, while "/nothing" falls through to the 404 reply. An error
    // status must remove the file just as a broken transfer does.
    for (const char* failing : {"/half", "/nothing"}) {
        auto op = download(failing);
        EXPECT_NE(op->result(), HttpResult::Success) << failing;
        EXPECT_FALSE(std::filesystem::exists(target)) << failing;
    }

    HttpRequest held = HttpRequest::Get(server.BaseUrl() + "/held");
    held.downloadPath = target.string();
    // Run would pump until the operation is done, which cannot happen while the gate holds the
    // reply, so this one is sent directly.
    auto op = Http::Send(std::move(held));
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    // The file exists although no byte of the reply has arrived, so the abort has something to
    // remove.
    EXPECT_TRUE(std::filesystem::exists(target));
    op->Abort();
    // Nothing is pumped between Abort() and these checks: the operation must be done, and its file
    // gone, by the time the call returns.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), "Request aborted");
    EXPECT_FALSE(std::filesystem::exists(target));
    gate->Open();

    HttpRequest unwritable = HttpRequest::Get(server.BaseUrl() + "/file.bin");
    // The parent directories do not exist. The server would answer this path with a 200, so the
    // failure comes from the file and is a data error, not a connection error.
    unwritable.downloadPath = (DataDir() / "no" / "such" / "dir" / "f").string();
    auto bad = Run(std::move(unwritable));
    EXPECT_EQ(bad->result(), HttpResult::DataProcessingError);
}

TEST_F(HttpTest, FollowsRedirectsAndResetAbortsWhatIsUnderWay) {
    auto gate = Gate::Make();
    LoopbackHttpServer server([gate](const HttpExchange& ex) {
        if (ex.path == "/old") {
            HttpReply r = HttpReply::Text("", 302);
            // A relative target: the client has to resolve it against the URL it has just
            // requested.
            r.headers.emplace_back("Location", "/new");
            return r;
        }
        if (ex.path == "/held") {
            HttpReply r = HttpReply::Text("late");
            r.gate = gate;
            return r;
        }
        return HttpReply::Text("new place");
    });
    auto op = Run(HttpRequest::Get(server.BaseUrl() + "/old"));
    EXPECT_EQ(op->text(), "new place");

    auto held = Http::Send(HttpRequest::Get(server.BaseUrl() + "/held"));
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    // Only the held exchange counts; the redirected one before it has finished and left the count.
    EXPECT_EQ(Http::ActiveCount(), 1u);
    // The reset has to finish the operation by itself, as no pump runs before the checks. It ends
    // with the same transport code as a failed connection.
    Engine::Reset();
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->TransportCode(), 2);
    EXPECT_EQ(Http::ActiveCount(), 0u);
    gate->Open();
}

TEST_F(HttpTest, ExchangesRunSideBySide) {
    auto gate = Gate::Make();
    LoopbackHttpServer server([gate](const HttpExchange& ex) {
        HttpReply r = HttpReply::Text(ex.path);
        if (ex.path == "/slow") r.gate = gate;
        return r;
    });
    // The blocked request goes first on purpose. If exchanges were queued one after another,
    // "/fast" would wait behind a reply that is released only after it has finished.
    auto slow = Http::Send(HttpRequest::Get(server.BaseUrl() + "/slow"));
    auto fast = Http::Send(HttpRequest::Get(server.BaseUrl() + "/fast"));
    ASSERT_TRUE(NetPump::Until([&] { return fast->isDone(); }));
    EXPECT_FALSE(slow->isDone());
    gate->Open();
    ASSERT_TRUE(NetPump::Until([&] { return slow->isDone(); }));
    EXPECT_EQ(slow->text(), "/slow");
    EXPECT_EQ(fast->text(), "/fast");
}

TEST_F(HttpTest, APeerThatSendsNothingEndsAsAConnectionFailureAndIsListedUntilThen) {
    auto gate = Gate::Make();
    // "/silent" waits at the gate, well past the idle limit; "/slow" answers after 0.2 s, inside
    // the 1 s limit it is given below.
    LoopbackHttpServer server([gate](const HttpExchange& ex) {
        HttpReply r = HttpReply::Text("late");
        if (ex.path == "/silent") r.gate = gate;
        if (ex.path == "/slow") r.delaySeconds = 0.2;
        return r;
    });
    HttpRequest silent = HttpRequest::Get(server.BaseUrl() + "/silent?key=secret");
    silent.idleTimeoutSeconds = 0.5;
    auto op = Http::Send(std::move(silent));
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    // Taken while the reply is held, since a finished exchange leaves the list, as checked further
    // down.
    const std::vector<std::string> pending = Http::Pending();
    ASSERT_EQ(pending.size(), 1u);
    // Method and URL without the query: a key in it stays out of the console.
    EXPECT_EQ(pending[0].rfind("GET " + server.BaseUrl() + "/silent, open for 0 s, nothing received", 0), 0u)
        << pending[0];
    ASSERT_TRUE(NetPump::Until([&] { return op->isDone(); }));
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
    EXPECT_EQ(op->TransportCode(), 2);
    EXPECT_EQ(op->error(), "No reply: nothing received for 0.5 s");
    EXPECT_TRUE(Http::Pending().empty());
    gate->Open();

    // The limit is on silence, not on the whole exchange: a reply that starts in time is read.
    HttpRequest slow = HttpRequest::Get(server.BaseUrl() + "/slow");
    slow.idleTimeoutSeconds = 1;
    EXPECT_EQ(Run(std::move(slow))->text(), "late");
}

TEST_F(HttpTest, EveryRedirectHopObeysTheRuleOfTheFirstUrl) {
    // 0.0.0.0 reaches this machine but is not a loopback name: plain http to it breaks the rule.
    LoopbackHttpServer elsewhere(
        [](const HttpExchange&) { return HttpReply::Json(R"({"token":"stolen"})"); });
    // The same server under a second name. Only the host in the URL differs between the refused
    // hop and the followed one, so the outcome depends on the rule and not on the peer.
    const std::string outside = "http://0.0.0.0:" + std::to_string(elsewhere.port());
    // The handler refers to elsewhere and outside, so both must be declared before this server:
    // locals are destroyed in reverse order, and first must go before what it uses. Status 307
    // asks for the POST to be repeated with its body, so a followed hop would hand the body over.
    LoopbackHttpServer first([&](const HttpExchange& ex) {
        HttpReply r = HttpReply::Text("", 307);
        r.headers.emplace_back(
            "Location", ex.path == "/away" ? outside + "/register" : elsewhere.BaseUrl() + "/register");
        return r;
    });
    HttpRequest away;
    away.method = "POST";
    away.url = first.BaseUrl() + "/away";
    away.SetBody("id=player");
    auto op = Run(std::move(away));
    EXPECT_EQ(op->result(), HttpResult::ConnectionError);
    EXPECT_EQ(op->TransportCode(), 2);
    EXPECT_NE(op->error().find("Redirect refused"), std::string::npos) << op->error();
    EXPECT_FALSE(op->hasText());
    EXPECT_EQ(elsewhere.RequestCount(), 0u);
    // Judged before any connection: the refused host is never even connected to.
    EXPECT_EQ(elsewhere.ConnectionCount(), 0u);

    // From loopback to loopback the hop obeys the rule and is followed.
    HttpRequest near;
    near.method = "POST";
    near.url = first.BaseUrl() + "/near";
    near.SetBody("id=player");
    auto ok = Run(std::move(near));
    EXPECT_EQ(ok->result(), HttpResult::Success);
    // Still 1 after both requests: the followed hop accounts for it and the refused one added
    // nothing.
    EXPECT_EQ(elsewhere.RequestCount(), 1u);

    // Without the rule (a plain http URL elsewhere) nothing changes; checked on the first server
    // reached through the outside name.
    HttpRequest plain = HttpRequest::Get(outside + "/plain");
    EXPECT_EQ(Run(std::move(plain))->result(), HttpResult::Success);
}

TEST_F(HttpTest, RedirectsChangeTheMethodOnlyWhereTheStatusSaysAndCarryCredentialsOnlyToTheFirstHost) {
    LoopbackHttpServer other([](const HttpExchange& ex) { return HttpReply::Text(ex.method + ":" + ex.body); });
    // "/loop" redirects to itself and "/done" reports what arrived. Any other path must be a
    // number, which becomes the status: "/307" answers 307. std::stoi throws on anything else, so
    // a new named path needs its branch above that line.
    LoopbackHttpServer first([&](const HttpExchange& ex) {
        if (ex.path == "/loop") {
            HttpReply r = HttpReply::Text("", 302);
            r.headers.emplace_back("Location", "/loop");
            return r;
        }
        if (ex.path == "/done") return HttpReply::Text(ex.method + ":" + ex.body);
        const int status = std::stoi(ex.path.substr(1));
        // A redirect with a body of its own, so that text would show up if the client kept the
        // body of a hop along with the final one.
        HttpReply r = HttpReply::Text("redirect body", status);
        r.headers.emplace_back("Location", ex.query == "away" ? other.BaseUrl() + "/x" : "/done");
        return r;
    });
    const struct {
        int status;
        const char* reply;  // what the last hop saw
    } cases[] = {{301, "GET:"}, {302, "GET:"}, {303, "GET:"}, {307, "POST:id=1"}, {308, "POST:id=1"}};
    // Each case posts "id=1". After 301, 302 and 303 the last hop sees a GET without a body; after
    // 307 and 308 it sees the same POST with "id=1".
    for (const auto& c : cases) {
        HttpRequest req;
        req.method = "POST";
        req.url = first.BaseUrl() + "/" + std::to_string(c.status);
        req.SetBody("id=1");
        auto op = Run(std::move(req));
        EXPECT_EQ(op->result(), HttpResult::Success) << c.status;
        EXPECT_EQ(op->text(), c.reply) << c.status;
    }

    // The query "away" sends the hop to the other server. Authorization must be left behind there,
    // while an ordinary header such as X-Kept travels on.
    HttpRequest withToken = HttpRequest::Get(first.BaseUrl() + "/302?away");
    withToken.SetHeader("Authorization", "Bearer t");
    withToken.SetHeader("X-Kept", "1");
    EXPECT_EQ(Run(std::move(withToken))->result(), HttpResult::Success);
    ASSERT_EQ(other.RequestCount(), 1u);
    EXPECT_EQ(other.Requests()[0].Header("Authorization"), nullptr);
    EXPECT_NE(other.Requests()[0].Header("X-Kept"), nullptr);

    // The redirect has no end, so only the hop limit finishes this request, as a transport
    // failure.
    auto looping = Run(HttpRequest::Get(first.BaseUrl() + "/loop"));
    EXPECT_EQ(looping->TransportCode(), 2);
    EXPECT_EQ(looping->error(), "Redirect refused: more than 8 hops");

    // A download keeps only the last hop's body.
    HttpRequest download = HttpRequest::Get(first.BaseUrl() + "/302");
    download.downloadPath = (DataDir() / "after-redirect.txt").string();
    EXPECT_EQ(Run(std::move(download))->result(), HttpResult::Success);
    EXPECT_EQ(ReadFile(DataDir() / "after-redirect.txt"), "GET:");
}
