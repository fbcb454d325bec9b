// Logging in to the backend: the token, the record and the clock it gives, failed logins, and the
// addresses the client accepts.
#include "services/KivServer.h"

#include "foundation/Utility.h"
#include "tests/services/BackendServer.h"
#include "tests/services/KivServerFixture.h"

#include <functional>

using namespace KivFramework;
using namespace KivFramework::Server;
using engine::testing::Gate;
using engine::testing::NetPump;
using fctest::BackendServer;
using fctest::KivServerTest;

namespace {

// Reduces a typed reply to whether there was one, so a test can await any record type as a bool.
// The task is taken by value and so lives in the coroutine's frame until the reply is there.
template <typename T>
engine::Task<bool> Got(engine::Task<std::shared_ptr<T>> task) {
    std::shared_ptr<T> r = co_await task;
    co_return r != nullptr;
}

}  // namespace

TEST_F(KivServerTest, LoginKeepsTokenRecordAndClock) {
    auto gate = Gate::Make();
    auto reply = engine::testing::HttpReply::Json(std::string(R"({"token":"a b=c","userInfor":)") +
                                                  BackendServer::UserInfoJson() + R"(,"now":")" +
                                                  std::to_string(BackendServer::kNowMs) + R"("})");
    reply.gate = gate;
    backend.Script("/register", reply);
    // The request leaves at uptime 10 s and the reply comes at 12 s, and the client counts the
    // server's time as that of the midpoint, 11 s. At 12 s the clock therefore reads T + 1 s, and
    // 60 s later T + 61 s.
    StepSeconds(10);
    auto task = server->LoginRandom();
    // Time may move on only when the request has arrived, or the 2 s would not lie between sending
    // and reply.
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    NetPump::Seconds(2);  // the reply arrives 2 s after the request left
    gate->Open();
    auto login = Await(task);
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->IsSuccess());
    EXPECT_EQ(KivServer::UserToken.value_or(""), "Bearer a b=c");  // exactly as received
    ASSERT_TRUE(KivServer::UserInfo);
    EXPECT_EQ(KivServer::UserInfo, login->userInfor);  // the same record, shared
    EXPECT_TRUE(KivServer::IsLoggedIn());
    EXPECT_TRUE(KivServer::HasServerTime());

    const DateTime T = *UtcDateTime::FromUnixMilliseconds(static_cast<double>(BackendServer::kNowMs));
    EXPECT_NEAR(UtcDateTime::SecondsBetween(T, KivServer::CurrentTimeUtc()), 1.0, 1e-3);  // at uptime 12 s
    NetPump::Seconds(60);
    EXPECT_NEAR(UtcDateTime::SecondsBetween(T, KivServer::CurrentTimeUtc()), 61.0, 1e-3);

    auto r = backend.Requests("/register").at(0);
    EXPECT_EQ(r.body, "idfv=ad-1&platform=and");
    EXPECT_EQ(r.Header("authorization"), nullptr);
    EXPECT_TRUE(events.empty());
    for (const auto& line : Log().Lines()) EXPECT_EQ(line.text.find("a b=c"), std::string::npos) << line.text;
}

TEST_F(KivServerTest, LoginFieldsOfBothForms) {
    engine::Platform::Facts().advertisingId = "";
    Await(server->LoginAnonymous());
    Await(server->LoginRandom());
    engine::Platform::Facts().advertisingId = "x:1";
    Await(server->LoginAnonymous());
    // "x:1" is still set here, yet a failing lookup gives an empty idfv and the login is sent all
    // the same.
    engine::Platform::Facts().advertisingIdFails = true;
    Await(server->LoginRandom());
    auto reqs = backend.Requests("/register");
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].body, "id=and%3A");
    EXPECT_EQ(reqs[1].body, "idfv=&platform=and");
    EXPECT_EQ(reqs[2].body, "id=and%3Ax%3A1");
    EXPECT_EQ(reqs[3].body, "idfv=&platform=and");
    // The colon travels as %3A and decodes to one value, the platform prefix joined to the id.
    EXPECT_EQ(reqs[2].FormFields().at(0).second, "and:x:1");
}

TEST_F(KivServerTest, FailedLoginsChangeNothingAndAreTracked) {
    // Token, record and clock get known values first, so a failed login that cleared or replaced
    // one of them would show.
    LogIn();
    KivServer::_utcStartTime = UtcDateTime::FromCivil(2020, 1, 1, 0, 0, 0).value();
    const auto token = KivServer::UserToken;
    const auto user = KivServer::UserInfo;
    const auto clock = KivServer::_utcStartTime;
    // record tells whether the failed login still returns a record, which here only the readable
    // error reply does. In params, code is the HTTP status if a reply came, and error is the
    // error_id of a reply with status 200 that could be read. The 400 case therefore tracks only
    // its code, although its body holds error_id 3.
    struct Case {
        const char* what;
        engine::testing::HttpReply reply;
        bool record;
        std::map<std::string, std::string> params;
    };
    const Case cases[] = {
        {"400",
         engine::testing::HttpReply::Json(R"({"error":"bad","error_id":3})", 400),
         false,
         {{"code", "400"}}},
        {"500", engine::testing::HttpReply::Json("{}", 500), false, {{"code", "500"}}},
        {"error record",
         engine::testing::HttpReply::Json(R"({"error":"banned","error_id":42})"),
         true,
         {{"code", "200"}, {"error", "42"}}},
        {"not json", engine::testing::HttpReply::Text("oops"), false, {{"code", "200"}}},
        {"token with a line break",
         engine::testing::HttpReply::Json(R"({"token":"t\r\nX-Evil: 1","userInfor":{},"now":"1000"})"),
         false,
         {{"code", "200"}, {"error", "0"}}},
        {"token with a tab",
         engine::testing::HttpReply::Json(R"({"token":"t\tu","now":"1000"})"),
         false,
         {{"code", "200"}, {"error", "0"}}},
        {"empty token",
         engine::testing::HttpReply::Json(R"({"token":"","userInfor":{},"now":"1000"})"),
         false,
         {{"code", "200"}, {"error", "0"}}},
        {"no token",
         engine::testing::HttpReply::Json(R"({"userInfor":{},"now":"1000"})"),
         false,
         {{"code", "200"}, {"error", "0"}}},
        {"dropped", engine::testing::HttpReply::Dropped(), false, {{"code", "2"}}},
    };
    for (const Case& c : cases) {
        events.clear();
        // Scripted three times so that a repeated attempt within one login would meet the same
        // reply. The single event expected below means that a failure is tracked once per login.
        for (int i = 0; i < 3; ++i) backend.Script("/register", c.reply);
        auto login = Await(server->LoginRandom());
        EXPECT_EQ(login != nullptr, c.record) << c.what;
        if (login) {
            EXPECT_FALSE(login->IsSuccess());
        }
        EXPECT_EQ(KivServer::UserToken, token) << c.what;
        EXPECT_EQ(KivServer::UserInfo, user) << c.what;
        EXPECT_EQ(KivServer::_utcStartTime, clock) << c.what;
        ASSERT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(events[0].name, "SERVER_LOGIN_FAIL");
        EXPECT_EQ(events[0].params, c.params) << c.what;
        backend.Reset();
    }

    events.clear();
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    // A remembered result of the internet check could hide the change of reachability, so it is
    // dropped first.
    Utility::ForgetInternetCheck();
    auto task = server->LoginRandom();
    // Without a network the login finishes before it waits for anything, so the result can be read
    // without pumping frames.
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, (std::map<std::string, std::string>{{"code", "-1"}}));
}

TEST_F(KivServerTest, ALoginWithoutAUsableTimeKeepsTheClock) {
    KivServer::_utcStartTime = UtcDateTime::FromCivil(2021, 5, 5, 0, 0, 0).value();
    // "soon" cannot be read as a time. The token is still taken and only the clock update is
    // skipped, so the year stays 2021.
    backend.Script("/register", 200, R"({"token":"t","userInfor":{"name":"n"},"now":"soon"})");
    auto login = Await(server->LoginRandom());
    ASSERT_TRUE(login);
    EXPECT_EQ(KivServer::UserToken.value_or(""), "Bearer t");
    EXPECT_EQ(UtcDateTime::Year(KivServer::_utcStartTime), 2021);
}

TEST_F(KivServerTest, TheBaseUrlMustBeHttpsUnlessLoopback) {
    // The refused addresses reuse the live backend's port, so a count of 0 means that the client
    // held back, not that nobody was listening.
    const std::string port =
        std::to_string(std::stoi(backend.BaseUrl().substr(backend.BaseUrl().rfind(':') + 1)));
    for (const std::string& url : {std::string(""), "http://0.0.0.0:" + port, "ftp://127.0.0.1:" + port}) {
        server->apiServer = url;
        // Being logged in rules out a missing token as the reason why GetEventAll gives nothing.
        LogIn();
        EXPECT_FALSE(Await(Got(server->GetEventAll()))) << url;
        auto login = Await(server->LoginRandom());
        EXPECT_FALSE(login) << url;
    }
    EXPECT_EQ(backend.Count(), 0u);
    EXPECT_TRUE(Log().Contains("must use https", engine::LogLevel::Error));
    EXPECT_TRUE(Log().Contains("not configured", engine::LogLevel::Warning));
    server->apiServer = "http://localhost:" + port;
    EXPECT_TRUE(Await(Got(server->GetEventAll())));
}
