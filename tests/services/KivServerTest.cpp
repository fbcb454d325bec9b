#include "services/KivServer.h"

#include "engine/core/Random.h"
#include "foundation/Utility.h"
#include "engine/prefs/PlayerPrefs.h"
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
    StepSeconds(10);
    auto task = server->LoginRandom();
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
    engine::Platform::Facts().advertisingIdFails = true;
    Await(server->LoginRandom());
    auto reqs = backend.Requests("/register");
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].body, "id=and%3A");
    EXPECT_EQ(reqs[1].body, "idfv=&platform=and");
    EXPECT_EQ(reqs[2].body, "id=and%3Ax%3A1");
    EXPECT_EQ(reqs[3].body, "idfv=&platform=and");
    EXPECT_EQ(reqs[2].FormFields().at(0).second, "and:x:1");
}

TEST_F(KivServerTest, FailedLoginsChangeNothingAndAreTracked) {
    LogIn();
    KivServer::_utcStartTime = UtcDateTime::FromCivil(2020, 1, 1, 0, 0, 0).value();
    const auto token = KivServer::UserToken;
    const auto user = KivServer::UserInfo;
    const auto clock = KivServer::_utcStartTime;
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
    Utility::ForgetInternetCheck();
    auto task = server->LoginRandom();
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, (std::map<std::string, std::string>{{"code", "-1"}}));
}

TEST_F(KivServerTest, ALoginWithoutAUsableTimeKeepsTheClock) {
    KivServer::_utcStartTime = UtcDateTime::FromCivil(2021, 5, 5, 0, 0, 0).value();
    backend.Script("/register", 200, R"({"token":"t","userInfor":{"name":"n"},"now":"soon"})");
    auto login = Await(server->LoginRandom());
    ASSERT_TRUE(login);
    EXPECT_EQ(KivServer::UserToken.value_or(""), "Bearer t");
    EXPECT_EQ(UtcDateTime::Year(KivServer::_utcStartTime), 2021);
}

TEST_F(KivServerTest, TheBaseUrlMustBeHttpsUnlessLoopback) {
    const std::string port =
        std::to_string(std::stoi(backend.BaseUrl().substr(backend.BaseUrl().rfind(':') + 1)));
    for (const std::string& url : {std::string(""), "http://0.0.0.0:" + port, "ftp://127.0.0.1:" + port}) {
        server->apiServer = url;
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

TEST_F(KivServerTest, RepliesAreReadIntoTheRequestedType) {
    LogIn();
    backend.Script("/event/getAll", 200, "[" + BackendServer::EventInfoJson("a") + "]");
    auto res = Await(KivServer::SendRequest<EventInfoData>(
        WebRequest::eMethod::Get, backend.BaseUrl() + "/event/getAll", nullptr, WebRequest::MapPtr{}, true));
    ASSERT_TRUE(res->AsArray<EventInfoData>());
    EXPECT_EQ(res->AsArray<EventInfoData>()->at(0).eventId, "a");
    EXPECT_FALSE(res->As<EventInfoData>());

    // A derived record reads the extra fields of a reply.
    struct RichPlay : PostPlayData {
        int bonus = 0;
        static const ReplyFields<RichPlay>& Fields() {
            static const ReplyFields<RichPlay> t{KIV_BASE_REPLY_FIELDS(RichPlay),
                                                 RF<RichPlay, std::string>("gameId", &RichPlay::gameId),
                                                 RF("bonus", &RichPlay::bonus)};
            return t;
        }
    };
    backend.Script("/gameplay/play", 200, R"({"gameId":"g-9","bonus":5})");
    auto rich = Await(server->PostGamePlay<RichPlay>("m", 1));
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->bonus, 5);
    EXPECT_EQ(server->gameIdDict["m"], "g-9");

    // An empty object reports success.
    backend.Script("/event/getAll", 200, "{}");
    auto all = Await(server->GetEventAll());
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->data.empty());
}

TEST_F(KivServerTest, GuildRules) {
    // Not logged in, or already in a guild: nothing is sent.
    EXPECT_FALSE(Await(server->JoinGuild("g")));
    EXPECT_FALSE(Await(server->LeaveGuild()));
    LogIn("mine");
    EXPECT_FALSE(Await(server->JoinGuild("g")));
    LogIn("");
    EXPECT_FALSE(Await(server->LeaveGuild()));
    EXPECT_EQ(backend.Count(), 0u);

    EXPECT_TRUE(Await(server->JoinGuild("testguild")));
    EXPECT_EQ(KivServer::UserInfo->guild, "testguild");
    EXPECT_TRUE(Await(server->LeaveGuild()));
    EXPECT_EQ(KivServer::UserInfo->guild, "");

    // A leave that the server refuses is no success, and the record stays.
    LogIn("mine");
    backend.Script("/guild/leave", 200,
                   R"({"success":false,"error":"leader cannot leave","userInfo":{"guild":""}})");
    EXPECT_FALSE(Await(server->LeaveGuild()));
    EXPECT_EQ(KivServer::UserInfo->guild, "mine");
    // A successful reply without the player's record keeps the one we have.
    backend.Script("/guild/leave", 200, R"({"success":true})");
    EXPECT_TRUE(Await(server->LeaveGuild()));
    ASSERT_TRUE(KivServer::UserInfo);
    EXPECT_EQ(KivServer::UserInfo->name, "before");
}

TEST_F(KivServerTest, GameIdsPerMode) {
    LogIn();
    EXPECT_FALSE(Await(server->PostGameEnd("story", "win")));
    EXPECT_EQ(backend.Count(), 0u);

    backend.Script("/gameplay/play", 200, R"({"gameId":"s-1"})");
    ASSERT_TRUE(Await(server->PostGamePlay("story", 1)));
    backend.Script("/gameplay/play", 200, R"({"gameId":"t-1"})");
    ASSERT_TRUE(Await(server->PostGamePlay("tour", 2)));
    // An error record is returned as it is and stores nothing.
    backend.Script("/gameplay/play", 200, R"({"gameId":"bad","error":"closed","error_id":5})");
    auto refused = Await(server->PostGamePlay("story", 3));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsSuccess());
    EXPECT_EQ(server->gameIdDict["story"], "s-1");

    auto end = Await(server->PostGameEnd("story", "lose"));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->gameId, 42);
    Await(server->PostGameEnd("story", "win"));  // the id stays: sent again
    auto ends = backend.Requests("/gameplay/end");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].body, "gameId=s-1&result=lose");
    EXPECT_EQ(ends[1].body, "gameId=s-1&result=win");

    // A game that ends after its client went away is no harm.
    auto gate = Gate::Make();
    auto held = engine::testing::HttpReply::Json(R"({"gameId":"late"})");
    held.gate = gate;
    backend.Script("/gameplay/play", held);
    auto task = server->PostGamePlay("story", 4);
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    engine::DestroyImmediate(server->gameObject());
    gate->Open();
    EXPECT_TRUE(Await(task));
}

TEST_F(KivServerTest, UserRecordUpdates) {
    LogIn();
    auto info = KivServer::UserInfo;
    // Joining an event leaves the record alone; claiming replaces it.
    ASSERT_TRUE(Await(server->JoinEvent("e1")));
    EXPECT_EQ(KivServer::UserInfo, info);
    auto rewards = Await(server->ClaimEvent("e1"));
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[1].key, "cash");
    EXPECT_EQ((*rewards)[1].value, 300);
    EXPECT_EQ(KivServer::UserInfo->name, "claimed");

    auto members = Await(server->GetGuildMembers("g", 0, 10));
    ASSERT_TRUE(members);
    EXPECT_EQ(members->at(1).name, "two");
}

TEST_F(KivServerTest, GuildStatisticsGoWithoutTheTokenEvenWhenLoggedIn) {
    Await(server->LoginRandom());
    ASSERT_TRUE(KivServer::UserToken);
    auto stats = Await(server->GetGuildStatistics("g"));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->topUser.at(0).infor->avatar, 4);
    EXPECT_EQ(backend.Requests("/guild/statistics").at(0).Header("authorization"), nullptr);
}

TEST_F(KivServerTest, RandomUserIdIsKeptUntilItsKeyIsDeleted) {
    engine::Clock::SetUtcNow(
        std::chrono::sys_days(std::chrono::year(2020) / 1 / 2) + std::chrono::milliseconds(5), false);
    engine::Random::InitState(7);
    const std::string id = KivServer::GetRandomUserId();
    EXPECT_EQ(id.substr(0, id.size() - 4), "86400005");
    EXPECT_EQ(id.size(), 12u);
    EXPECT_EQ(KivServer::GetRandomUserId(), id);
    EXPECT_EQ(engine::PlayerPrefs::GetString("randomUserId"), id);
    engine::Clock::Advance(std::chrono::seconds(1));
    engine::PlayerPrefs::DeleteKey("randomUserId");
    const std::string next = KivServer::GetRandomUserId();
    EXPECT_EQ(next.substr(0, next.size() - 4), "86401005");
}

TEST_F(KivServerTest, TheFirstInstanceIsTheRegisteredOne) {
    EXPECT_EQ(KivServer::I(), server);
    auto* second = engine::GameObject::Create("Second")->AddComponent<KivServer>();
    EXPECT_EQ(KivServer::I(), server);
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(KivServer::I(), server);
    engine::DestroyImmediate(server->gameObject());
    EXPECT_EQ(KivServer::I(), nullptr);
    server = nullptr;
}
