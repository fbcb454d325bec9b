#include "services/GameServer.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/TcpClient.h"
#include "services/DaytimeReply.h"
#include "foundation/Utility.h"

namespace KivFramework::Server {
namespace {

engine::Ref<GameServer> gGameServer;

void HookResetOnce() {
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] { GameServer::ResetState(); });
        return true;
    }();
    (void)hooked;
}

}  // namespace

GameServer* GameServer::I() {
    return gGameServer.get();
}

void GameServer::ResetState() {
    hasGetTimeUtc = false;
    EventGetTimeTournament.Clear();
}

void GameServer::Awake() {
    KivServer::Awake();
    HookResetOnce();
    gGameServer = this;
}

void GameServer::Start() {
    loginLoop_ = LoginLoop(engine::Ref<GameServer>(this));
}

engine::Task<void> GameServer::LoginLoop(engine::Ref<GameServer> self) {
    co_await engine::WaitForSecondsRealtime(1.f);
    for (;;) {
        if (KivServer::UserInfo) {
            engine::Task<void> clock = GetTimeTournament();
            co_await clock;
            co_return;
        }
        while (!Utility::DelayHasInternet()) co_await engine::WaitForSecondsRealtime(2.f);
        GameServer* server = self.get();
        if (!server) co_return;  // the component went away with its scene
        if (!server->IsConfigured()) {
            engine::Debug::Log("No backend configured: the game stays offline");  // offline is the default
            co_return;
        }
        engine::Task<std::shared_ptr<LoginData>> login = server->LoginRandom();
        co_await login;
        // Any login that leaves the player logged out waits before the next try, so a server
        // that keeps refusing is not hammered.
        if (!KivServer::UserInfo) co_await engine::WaitForSecondsRealtime(3.f);
    }
}

engine::Task<void> GameServer::GetTimeTournament() {
    while (!hasGetTimeUtc) {
        engine::Task<bool> attempt = GetUtcTimeAsync();
        const bool ok = co_await attempt;
        if (ok) {
            engine::Debug::Log("Finish Get Time");
            hasGetTimeUtc = true;
            if (GetDataDayOpenTournament) GetDataDayOpenTournament();
            EventGetTimeTournament.Invoke();
        } else {
            co_await engine::WaitForSecondsRealtime(3.f);
        }
    }
}

engine::Task<bool> GameServer::GetUtcTimeAsync() {
    engine::TcpReadRequest req;
    req.host = engine::Settings::Get("daytime_host");
    if (req.host.empty()) co_return false;  // no time server configured: the clock stays as it is
    const std::optional<long long> port = engine::Settings::GetIntInRange("daytime_port", 13, 1, 65535);
    const std::optional<double> timeout =
        engine::Settings::GetPositive("daytime_timeout_seconds", kDefaultDaytimeTimeout);
    if (!port || !timeout) {
        engine::Debug::LogError(
            !port ? "Time server not read: \"daytime_port\" is not a port (1 to 65535)"
                  : "Time server not read: \"daytime_timeout_seconds\" is not a number above 0");
        co_return false;
    }
    req.port = static_cast<int>(*port);
    req.connectTimeoutSeconds = *timeout;
    req.readTimeoutSeconds = *timeout;
    req.maxBytes = kMaxDaytimeReply;

    const double t0 = engine::Time::unscaledTimeAsDouble();
    std::shared_ptr<engine::TcpReadOperation> op = engine::TcpClient::ReadToEnd(req);
    engine::WaitUntil untilDone([op] { return op->isDone(); });  // named: see WebRequest
    co_await untilDone;
    const double t1 = engine::Time::unscaledTimeAsDouble();
    if (!op->ok()) co_return false;
    const std::optional<DateTime> serverTime = DaytimeReply::Parse(op->data());
    if (!serverTime) co_return false;
    // The reply's time less half the round trip is when the connection opened; less the uptime
    // then, it is the time at app start.
    KivServer::_utcStartTime = UtcDateTime::AddSeconds(*serverTime, -(t1 - t0) / 2.0 - t0);
    co_return true;
}

}  // namespace KivFramework::Server
