#include "services/GameServer.h"

#include "engine/core/Time.h"
#include "engine/testing/LoopbackTcpServer.h"
#include "tests/services/BackendServer.h"
#include "tests/services/ServicesFixture.h"

using namespace KivFramework;
using namespace KivFramework::Server;
using engine::testing::Gate;
using engine::testing::LoopbackTcpServer;
using engine::testing::NetPump;
using engine::testing::TcpScript;
using fctest::BackendServer;

namespace {

const std::string kDaytime = "\n60262 23-11-14 22:13:20 00 0 0  50.0 UTC(TEST) *\n";
// Another time than the backend's login clock, so a test sees which one the clock follows.
const std::string kLeapDaytime = "\n60369 24-02-29 10:00:00 00 0 0  50.0 UTC(TEST) *\n";

// The same moment as kDaytime, and LeapT matches kLeapDaytime in the same way; change each pair
// together.
DateTime DaytimeT() {
    return UtcDateTime::FromCivil(2023, 11, 14, 22, 13, 20).value();
}
DateTime LeapT() {
    return UtcDateTime::FromCivil(2024, 2, 29, 10, 0, 0).value();
}

class GameServerTest : public fctest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // This identifier comes back in the body of the login request, where the first test looks
        // for it.
        engine::Platform::Facts().advertisingId = "ad-1";
        engine::Settings::Set("backend_url", backend.BaseUrl());
        engine::Settings::Set("daytime_host", "127.0.0.1");
        // Long enough for local replies; the test of failed readings shortens it.
        engine::Settings::Set("daytime_timeout_seconds", "3");
        GameServer::GetDataDayOpenTournament = [this] { ++windows; };
        GameServer::EventGetTimeTournament.Add([this] { ++announced; });
    }
    void TearDown() override {
        // The hook captured this fixture, so it is cleared before the fixture is destroyed.
        GameServer::GetDataDayOpenTournament = nullptr;
        ServicesTest::TearDown();
    }

    // The port is known once the server is listening, so each test sets it after creating its own
    // daytime server.
    void UseDaytime(const LoopbackTcpServer& server) {
        engine::Settings::Set("daytime_port", std::to_string(server.port()));
    }
    GameServer* Spawn() { return engine::GameObject::Create("GameServer")->AddComponent<GameServer>(); }

    // Uptimes of the login attempts, seen from the main thread when each failure is reported.
    std::vector<double> FailureTimes() const { return failureTimes; }

    BackendServer backend;
    int windows = 0;
    int announced = 0;
    std::vector<double> failureTimes;
};

}  // namespace

TEST_F(GameServerTest, LogsInThenSetsTheClockOnce) {
    LoopbackTcpServer daytime([](int) { return TcpScript::Reply(kLeapDaytime); });
    UseDaytime(daytime);
    GameServer* server = Spawn();
    EXPECT_EQ(GameServer::I(), server);
    EXPECT_EQ(KivServer::I(), server);

    ASSERT_TRUE(NetPump::UntilQuiet([] { return GameServer::hasGetTimeUtc; }));
    EXPECT_TRUE(KivServer::IsLoggedIn());
    EXPECT_EQ(backend.Count("/register"), 1u);
    EXPECT_EQ(backend.Requests("/register").at(0).body, "idfv=ad-1&platform=and");
    EXPECT_EQ(daytime.Connections(), 1);
    EXPECT_EQ(Log().Count("Finish Get Time"), 1u);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(announced, 1);
    // The daytime reading replaced the login's clock: the read took no game time here.
    EXPECT_NEAR(UtcDateTime::SecondsBetween(LeapT(), KivServer::CurrentTimeUtc()), 0.0, 1e-3);
    // The login loop ends after success and does not keep running in the background.
    EXPECT_TRUE(NetPump::UntilQuiet([&] { return server->LoginLoopTask().IsDone(); }, 2.0));

    // A quiet half minute shows that neither server is contacted again and that the clock runs on
    // by itself: 30 s later it reads 30 s more.
    NetPump::Seconds(30);
    EXPECT_EQ(backend.Count(), 1u);
    EXPECT_EQ(daytime.Connections(), 1);
    EXPECT_EQ(announced, 1);
    EXPECT_NEAR(UtcDateTime::SecondsBetween(LeapT(), KivServer::CurrentTimeUtc()), 30.0, 0.05);
}

TEST_F(GameServerTest, WaitsForTheNetworkBeforeLoggingIn) {
    // Set before the component exists, so that its first check already finds no network.
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    Spawn();
    NetPump::Seconds(20);
    EXPECT_EQ(backend.Count(), 0u);
    // Asked every 2 s, the platform itself at most every 3 s: at 1, 5, 9, 13, 17 s.
    EXPECT_EQ(engine::Platform::ReachabilityQueries(), 5);
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    const double back = engine::Time::unscaledTimeAsDouble();
    ASSERT_TRUE(NetPump::UntilQuiet([&] { return backend.Count() == 1; }));
    // The remembered answer is from 17 s, so the platform is next asked at about 21 s, roughly 1 s
    // after the network returned. One interval of 2 s is the upper limit.
    EXPECT_LE(engine::Time::unscaledTimeAsDouble() - back, 2.0 + 1e-6);
}

TEST_F(GameServerTest, EveryFailedLoginWaitsThreeSeconds) {
    // Takes the engine time of each tracking event, from which the gaps between failures are
    // measured.
    tracking().onEvent = [this](const std::string&, const std::map<std::string, std::string>&) {
        failureTimes.push_back(engine::Time::unscaledTimeAsDouble());
    };
    // Replies are used up in the order they are scripted. The last three arrive with status 200,
    // so success must be judged by the content and not by the status alone.
    backend.Script("/register", 400, R"({"error":"bad","error_id":1})");
    backend.Script("/register", 200,
                   R"({"error":"try later","error_id":2})");                // a record that reports an error
    backend.Script("/register", 200, R"({"token":"t\n","userInfor":{}})");  // an unusable token
    backend.Script("/register", 200, R"({"token":"t","now":"1000"})");      // no player record
    Spawn();
    ASSERT_TRUE(NetPump::UntilQuiet([&] { return KivServer::IsLoggedIn(); }, 10.0));
    // Four scripted replies and one unscripted success make five requests, while three tracking
    // events are expected below.
    EXPECT_EQ(backend.Count("/register"), 5u);
    const auto times = FailureTimes();
    ASSERT_EQ(times.size(), 3u);
    // Waits end on the first frame past their time: allow a few frames, never less.
    EXPECT_GE(times[0], 1.0);
    EXPECT_LT(times[0], 1.07);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 3.0);
        EXPECT_LT(times[i] - times[i - 1], 3.07);
    }
}

// A reply takes time to travel, so the clock assumes that the server read its time halfway through
// the exchange. The gate holds the reply back to make that time known exactly.
TEST_F(GameServerTest, TheClockHalvesTheRoundTrip) {
    auto gate = Gate::Make();
    LoopbackTcpServer daytime([gate](int) {
        TcpScript s = TcpScript::Reply(kDaytime);
        s.gate = gate;
        return s;
    });
    UseDaytime(daytime);
    // A start time far from the reply, so that the result can come from nothing but this reading.
    KivServer::_utcStartTime = UtcDateTime::FromCivil(2001, 1, 1, 0, 0, 0).value();
    StepSeconds(5);
    auto attempt = GameServer::GetUtcTimeAsync();
    // Waits until the server has the connection, so the 0.4 s below are counted from there and not
    // from the call.
    ASSERT_TRUE(NetPump::Until([&] { return gate->Arrived() == 1; }));
    NetPump::Seconds(0.4);  // the reply comes 0.4 s after the connection opened at uptime 5.0
    gate->Open();
    EXPECT_TRUE(Await(attempt));
    // The start time is the moment at uptime 0. The halfway point is 5.0 + 0.4 / 2 = 5.2, so the
    // start lies 5.2 s before the time in the reply.
    EXPECT_NEAR(UtcDateTime::SecondsBetween(DaytimeT(), KivServer::_utcStartTime), -5.2, 1e-3);
    // At uptime 5.4 the clock is 5.4 - 5.2 = 0.2 s past the time in the reply, which is the half
    // of the exchange that came after the server's reading.
    EXPECT_NEAR(UtcDateTime::SecondsBetween(DaytimeT(), KivServer::CurrentTimeUtc()), 0.2, 1e-3);
}

TEST_F(GameServerTest, FailedReadingsLeaveTheClockAlone) {
    // Cut off inside the seconds, so it resembles a good reply until its end.
    LoopbackTcpServer shortReply([](int) { return TcpScript::Reply("\n60262 23-11-14 22:13:2"); });
    LoopbackTcpServer badFormat([](int) { return TcpScript::Reply("\n60262 2023-11-14 22:13:20 UTC\n"); });
    LoopbackTcpServer empty([](int) { return TcpScript{}; });
    LoopbackTcpServer stalls([](int) { return TcpScript::Stall(); });
    LoopbackTcpServer slow([](int) {
        TcpScript s = TcpScript::Reply(kDaytime);
        // A valid reply, but it comes after 2 s, well past the 0.3 s time-out set below.
        s.delaySeconds = 2;
        return s;
    });
    // Begins with a valid time but is longer than the limit. The reading must fail as a whole and
    // not use the good beginning.
    LoopbackTcpServer flood(
        [](int) { return TcpScript::Reply(kDaytime + std::string(GameServer::kMaxDaytimeReply, 'x')); });
    const std::pair<const char*, int> cases[] = {
        {"short", shortReply.port()},
        {"bad format", badFormat.port()},
        {"empty", empty.port()},
        {"stalls", stalls.port()},
        {"slow", slow.port()},
        {"flood", flood.port()},
        {"refused", LoopbackTcpServer::UnusedPort()},
    };
    const DateTime before = UtcDateTime::FromCivil(2001, 1, 1, 0, 0, 0).value();
    engine::Settings::Set("daytime_timeout_seconds", "0.3");
    for (const auto& [what, port] : cases) {
        // Set again for each case, so that a clock changed by one case cannot hide or cause a
        // failure in the next.
        KivServer::_utcStartTime = before;
        engine::Settings::Set("daytime_port", std::to_string(port));
        EXPECT_FALSE(Await(GameServer::GetUtcTimeAsync())) << what;
        EXPECT_EQ(KivServer::_utcStartTime, before) << what;
    }
    // An empty host fails in the same way, this time with a port still set from the last case.
    engine::Settings::Set("daytime_host", "");
    EXPECT_FALSE(Await(GameServer::GetUtcTimeAsync()));
}

TEST_F(GameServerTest, AnUnusablePortOrTimeOutIsRefusedWithoutAConnection) {
    LoopbackTcpServer daytime([](int) { return TcpScript::Reply(kDaytime); });
    const std::pair<const char*, const char*> cases[] = {
        {"daytime_port", "99999"}, {"daytime_port", "abc"}, {"daytime_port", "0"},
        {"daytime_timeout_seconds", "-1"}, {"daytime_timeout_seconds", "soon"},
    };
    for (const auto& [key, value] : cases) {
        // Both settings return to good values before one is spoiled, so each case tests a single
        // bad value.
        UseDaytime(daytime);
        engine::Settings::Set("daytime_timeout_seconds", "3");
        engine::Settings::Set(key, value);
        // Without this the error of an earlier case with the same key would satisfy the check.
        Log().Clear();
        EXPECT_FALSE(Await(GameServer::GetUtcTimeAsync())) << key << "=" << value;
        EXPECT_TRUE(Log().Contains(std::string("Time server not read: \"") + key, engine::LogLevel::Error))
            << key << "=" << value;
    }
    // The daytime server was ready to answer with a good time, so zero connections proves that the
    // settings are checked before connecting.
    EXPECT_EQ(daytime.Connections(), 0);
}

TEST_F(GameServerTest, TheClockLoopTriesEveryThreeSecondsAndAnnouncesOnce) {
    // A short reply, then a clock from before 2020 (a server that was reset): both failed attempts.
    LoopbackTcpServer daytime([](int index) {
        // The index is the number of the connection. The second reply is well formed and fails on
        // its year alone, 99; the third is good.
        return TcpScript::Reply(index == 0   ? "too short"
                                : index == 1 ? "\n51483 99-11-14 22:13:20 00 0 0  50.0 UTC(TEST) *\n"
                                             : kDaytime);
    });
    UseDaytime(daytime);
    auto loop = GameServer::GetTimeTournament();
    ASSERT_TRUE(NetPump::UntilQuiet([&] { return loop.IsDone(); }));
    EXPECT_EQ(daytime.Connections(), 3);
    // Attempts fall at about 0, 3 and 6 s, since the loop starts with an attempt and waits after
    // each failure.
    EXPECT_GE(engine::Time::unscaledTimeAsDouble(), 6.0);  // two waits of 3 s, plus a few frames
    EXPECT_LT(engine::Time::unscaledTimeAsDouble(), 6.12);
    EXPECT_TRUE(GameServer::hasGetTimeUtc);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Log().Count("Finish Get Time"), 1u);

    // Once set, the loop has nothing more to do.
    auto again = GameServer::GetTimeTournament();
    // It is finished on return, with no frame in between, because hasGetTimeUtc is already set.
    // Neither a connection nor a second announcement follows.
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(daytime.Connections(), 3);
    EXPECT_EQ(announced, 1);
}

TEST_F(GameServerTest, WithoutABackendTheGameStaysOffline) {
    engine::Settings::Set("backend_url", "");
    GameServer* server = Spawn();
    EXPECT_FALSE(server->IsConfigured());
    // The loop ends by itself instead of waiting for a backend that was not configured.
    ASSERT_TRUE(NetPump::UntilQuiet([&] { return server->LoginLoopTask().IsDone(); }, 5.0));
    EXPECT_FALSE(KivServer::IsLoggedIn());
    EXPECT_FALSE(KivServer::HasServerTime());
    // Having no backend is not a failed login, so no tracking event is raised for it.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backend.Count(), 0u);
    // Offline is the default: information, not a warning.
    EXPECT_TRUE(Log().Contains("stays offline", engine::LogLevel::Info));
    EXPECT_FALSE(Log().Contains("stays offline", engine::LogLevel::Warning));
    EXPECT_TRUE(Log().Errors().empty());
}

TEST_F(GameServerTest, AServerThatGoesAwayStopsItsLoop) {
    // Without a network the loop is held in its waiting phase, which is the state in which the
    // object is then destroyed.
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    GameServer* server = Spawn();
    NetPump::Seconds(3);
    engine::DestroyImmediate(server->gameObject());
    EXPECT_EQ(GameServer::I(), nullptr);
    engine::Platform::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Ten seconds cover several 2 s checks with the network back. A loop that had outlived its
    // object would have logged in by then.
    NetPump::Seconds(10);
    EXPECT_EQ(backend.Count(), 0u);
}
