/*
 * Holds the player's session with the backend, meaning the token, the user record and the server
 * clock, and passes requests on to WebRequest. ApplyLogin fills the session from a login reply,
 * and requests made with auth then hand over the address of the stored token. Exchange and
 * ExchangeText both end in Send, which answers without any network traffic when there is no
 * internet or the address is refused. The guild and event calls check their input, await a record
 * and copy a returned user record back into the session.
 */
#include "services/KivServer.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/Utility.h"
#include "services/TrackingManager.h"

#include <fmt/format.h>

#include <chrono>

namespace KivFramework::Server {
namespace {

engine::Ref<KivServer> gInstance;

void HookResetOnce() {
    // The initialiser of a function-local static runs once, so creating several KivServer objects
    // still registers a single reset listener.
    static const bool hooked = [] {
        engine::Engine::AddResetListener([] { KivServer::ResetState(); });
        return true;
    }();
    (void)hooked;
}

constexpr const char* kNotConfigured = "Backend URL is not configured; no request is sent";
constexpr const char* kNotSecure = "Backend URL must use https (plain http only to loopback)";

// Why a base URL may not be used; nullptr when it may.
const char* RefuseBackend(const std::string& url) {
    // An address that is empty or starts with "/" has no host, which is what a bare endpoint path
    // looks like without a base URL.
    if (url.empty() || url.front() == '/') return kNotConfigured;
    if (!engine::Url::IsHttpsOrLoopback(url)) return kNotSecure;
    return nullptr;
}

// Each reason once per process: an offline game is a warning, an unsafe URL an error.
void LogOnce(const char* reason) {
    // Reasons are compared by pointer, not by text, so callers must pass the constants above. A
    // string built on the fly could be logged again and would leave a dangling pointer in the
    // list.
    static std::vector<const char*> logged;
    for (const char* r : logged)
        if (r == reason) return;
    logged.push_back(reason);
    if (reason == kNotConfigured)
        engine::Debug::LogWarning(reason);
    else
        engine::Debug::LogError(reason);
}

}  // namespace

KivServer::KivServer() : apiServer(engine::Settings::Get("backend_url")) {
    HookResetOnce();
}

// Null until an instance has run Awake and again after that instance is destroyed, so callers must
// check it.
KivServer* KivServer::I() {
    return gInstance.get();
}

void KivServer::Awake() {
    // The first instance to wake stays registered; later ones do not replace it.
    if (!gInstance) gInstance = this;
}

void KivServer::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the real
    // one in place.
    if (gInstance.get() == this) gInstance = nullptr;
}

// Forgets the login and the server clock. The random user id lives in the player prefs and is not
// touched.
void KivServer::ResetState() {
    _utcStartTime = UtcDateTime::MinValue();
    UserToken.reset();
    UserInfo.reset();
}

double KivServer::Uptime() {
    // Unscaled time keeps the server clock running at normal speed when the game slows or pauses
    // its time scale. ApplyLogin's sentAt and repliedAt have to be on this same scale.
    return engine::Time::unscaledTimeAsDouble();
}

// Does not read the device clock, so changing the device's date does not shift it. After
// ResetState and until a login supplies a time, the result is MinValue plus the uptime and not a
// real date.
DateTime KivServer::CurrentTimeUtc() {
    return UtcDateTime::AddSeconds(_utcStartTime, Uptime());
}

std::string KivServer::GetAnonymousUserId() {
    return Utility::GetAndroidAdvertiserId();
}

// The id is made on the first call and saved, so later calls return the same one for as long as
// the prefs entry exists.
std::string KivServer::GetRandomUserId() {
    static const std::string kKey = "randomUserId";
    if (engine::PlayerPrefs::HasKey(kKey)) return engine::PlayerPrefs::GetString(kKey);
    using namespace std::chrono;
    const auto since2020 = engine::Clock::UtcNow() - sys_days(year(2020) / January / 1);
    const long long ms = duration_cast<milliseconds>(since2020).count();
    // The milliseconds since the start of 2020 are followed by a number padded to four digits:
    // 86400000 ms and 42 give "864000000042".
    std::string id = fmt::format("{}{:04}", ms, engine::Random::Range(0, 9999));
    engine::PlayerPrefs::SetString(kKey, id);
    return id;
}

bool KivServer::IsUsableToken(const std::string& token) {
    for (char c : token) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and be taken
        // for control characters. An empty token passes here, so ApplyLogin tests for that first.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

// Both token checks come before anything is stored, so a refused reply leaves the previous token,
// user record and clock as they were.
bool KivServer::ApplyLogin(const LoginData& login, double sentAt, double repliedAt) {
    if (login.token.empty()) {
        engine::Debug::LogWarning("Login reply refused: it carries no token");
        return false;
    }
    if (!IsUsableToken(login.token)) {
        engine::Debug::LogWarning("Login reply refused: its token holds control characters");
        return false;
    }
    UserToken = "Bearer " + login.token;
    UserInfo = login.userInfor;
    // For example, a request sent at uptime 8 and answered at 12 with server time 12:00:10 moves
    // that time back by 2 + 8 seconds, giving a start of 12:00:00. CurrentTimeUtc at uptime 12 is
    // then 12:00:12, the server's time plus the 2 seconds of the way back.
    const DateTime serverNow = login.timeNow();
    if (serverNow == UtcDateTime::MinValue()) {
        engine::Debug::LogWarning("Login reply has no usable server time; the clock is left as it was");
        // The login still counts as successful, since token and user record are already stored;
        // only the clock keeps its earlier base.
        return true;
    }
    // The server's time less half the round trip is when the request left; less the uptime then,
    // it is the time at app start.
    _utcStartTime = UtcDateTime::AddSeconds(serverNow, -(repliedAt - sentAt) / 2.0 - sentAt);
    return true;
}

void KivServer::TrackLoginFail(const ResponsePtr& response) {
    // Code 0 stands for no response object at all. The error id is added only when the response
    // carries a record.
    Analytics::ParameterMap params{{"code", response ? response->httpCode : 0}};
    if (response && response->Record()) params.Set("error", response->Record()->error_id);
    if (auto* tracking = Analytics::TrackingManager::Find()) tracking->TrackEvent("SERVER_LOGIN_FAIL", params);
}

namespace {
// One request of either body kind: a field map or a prepared text.
template <typename Body>
engine::Task<ResponsePtr> Send(WebRequest::eMethod method, std::string url, WebRequest::MapPtr header, Body body,
                               WebRequest::Token token) {
    // Both early exits return an already completed task, so callers await them like a real reply.
    // Connectivity is tested first, so an offline player gets NoInternet even when the address
    // would be refused.
    if (!Utility::DelayHasInternet())
        return engine::Task<ResponsePtr>::FromResult(
            ResponseData::Create(false, WebCode::NoInternet, {}, {}));
    if (const char* why = RefuseBackend(url)) {
        LogOnce(why);
        return engine::Task<ResponsePtr>::FromResult(ResponseData::Create(false, 2, std::string(why), {}));
    }
    const int tries = WebRequest::RETRY_NUM;
    switch (method) {
        case WebRequest::eMethod::Get:
            return WebRequest::Get(std::move(url), std::move(header), std::move(body), token, tries);
        case WebRequest::eMethod::Post:
            return WebRequest::Post(std::move(url), std::move(header), std::move(body), token, tries);
        case WebRequest::eMethod::Put:
            return WebRequest::Put(std::move(url), std::move(header), std::move(body), token, tries);
        case WebRequest::eMethod::Patch:
            return WebRequest::Patch(std::move(url), std::move(header), std::move(body), token, tries);
        case WebRequest::eMethod::Delete:
            // Delete is the one method that drops the body; data for it has to travel in the URL
            // or the header.
            return WebRequest::Delete(std::move(url), std::move(header), token, tries);
    }
    // Reached only by a method value outside the cases above. It shares code 2 with a refused
    // address, so the text tells them apart.
    return engine::Task<ResponsePtr>::FromResult(
        ResponseData::Create(false, 2, std::string("Unknown method"), {}));
}
}  // namespace

engine::Task<ResponsePtr> KivServer::Exchange(eMethod method, std::string url, MapPtr header, MapPtr body,
                                              bool auth) {
    // The token goes along as a pointer to UserToken, and null marks a request without
    // authorization.
    return Send(method, std::move(url), std::move(header), std::move(body), auth ? &UserToken : nullptr);
}

engine::Task<ResponsePtr> KivServer::ExchangeText(eMethod method, std::string url, MapPtr header,
                                                  std::string body, bool auth) {
    return Send(method, std::move(url), std::move(header), std::move(body), auth ? &UserToken : nullptr);
}

engine::Task<std::shared_ptr<std::vector<UserInfoData>>> KivServer::GetGuildMembers(std::string guildId,
                                                                                    int skip, int limit) {
    return GuildMembersRequest(
        Url("/guild/member"),
        MakeFields({{"guildId", guildId}, {"skip", std::to_string(skip)}, {"limit", std::to_string(limit)}}));
}

engine::Task<std::shared_ptr<std::vector<UserInfoData>>> KivServer::GuildMembersRequest(std::string url,
                                                                                        MapPtr fields) {
    engine::Task<std::shared_ptr<GuildMembersData>> fetch =
        FetchRecord<GuildMembersData>(eMethod::Get, std::move(url), std::move(fields), true);
    std::shared_ptr<GuildMembersData> record = co_await fetch;
    // Null means the request failed, while a guild without members gives an empty vector.
    if (!record) co_return nullptr;
    co_return std::make_shared<std::vector<UserInfoData>>(record->data);
}

engine::Task<bool> KivServer::LeaveGuild() {
    // Without a known user or a guild the answer is false and no request is sent.
    if (!UserInfo || UserInfo->guild.empty()) return engine::Task<bool>::FromResult(false);
    return LeaveGuildRequest(Url("/guild/leave"));
}

// The URL is taken by value so that the coroutine owns it across the suspension.
engine::Task<bool> KivServer::LeaveGuildRequest(std::string url) {
    engine::Task<std::shared_ptr<GuildJoinData>> fetch =
        FetchRecord<GuildJoinData>(eMethod::Post, std::move(url), std::make_shared<StringMap>(), true);
    std::shared_ptr<GuildJoinData> record = co_await fetch;
    // A reply that reports an error is a failed leave.
    if (!record) co_return false;
    // The stored user is replaced only when the reply brings one. Without it the leave still
    // succeeds, but UserInfo keeps the old guild until it is next refreshed.
    if (record->userInfo) UserInfo = record->userInfo;
    co_return true;
}

engine::Task<std::shared_ptr<std::vector<RewardData>>> KivServer::ClaimEvent(std::string eventId) {
    return ClaimEventRequest(Url("/event/claimReward"), MakeFields({{"eventId", eventId}}));
}

engine::Task<std::shared_ptr<std::vector<RewardData>>> KivServer::ClaimEventRequest(std::string url,
                                                                                    MapPtr fields) {
    engine::Task<std::shared_ptr<EventRewardClaim>> fetch =
        FetchRecord<EventRewardClaim>(eMethod::Post, std::move(url), std::move(fields), true);
    std::shared_ptr<EventRewardClaim> record = co_await fetch;
    if (!record) co_return nullptr;
    // Stores the user record that came with the claim before returning, so a caller that reads
    // UserInfo after the await sees the updated one.
    if (record->userInfor) UserInfo = record->userInfor;
    // An empty vector is a successful claim without rewards; null is a failed one.
    co_return std::make_shared<std::vector<RewardData>>(record->rewards);
}

// The endpoints at their own record types, declared extern in the header.
template KivServer::RecordTask<LoginData> KivServer::LoginAnonymous<LoginData>();
template KivServer::RecordTask<LoginData> KivServer::LoginRandom<LoginData>();
template KivServer::RecordTask<UserInfoData> KivServer::GetUserInfo<UserInfoData>();
template KivServer::RecordTask<UserInfoData> KivServer::SetUserInfo<UserInfoData>(MapPtr);
template KivServer::RecordTask<LeaderboardData> KivServer::GetLeaderboard<LeaderboardData>(std::string, int,
                                                                                           int);
template KivServer::RecordTask<LeaderboardPositionData>
    KivServer::GetLeaderboardPosition<LeaderboardPositionData>(std::string);
template KivServer::RecordTask<LeaderboardScoreData> KivServer::AddLeaderboardScore<LeaderboardScoreData>(
    std::string, int, std::string);
template KivServer::RecordTask<GuildData> KivServer::GetGuildInfo<GuildData>(std::string);
// JoinGuild yields a plain bool, as LeaveGuild does, while the other endpoints instantiated here
// yield a record task.
template engine::Task<bool> KivServer::JoinGuild<GuildJoinData>(std::string);
template KivServer::RecordTask<GuildStatisticsData> KivServer::GetGuildStatistics<GuildStatisticsData>(
    std::string);
template KivServer::RecordTask<GameplayInfo> KivServer::GetGameInfo<GameplayInfo>();
template KivServer::RecordTask<PostPlayData> KivServer::PostGamePlay<PostPlayData>(std::string, int);
template KivServer::RecordTask<PostEndData> KivServer::PostGameEnd<PostEndData>(std::string, std::string);
template KivServer::RecordTask<EventAllData> KivServer::GetEventAll<EventAllData>();
template KivServer::RecordTask<EventInfoData> KivServer::GetEventInfo<EventInfoData>(std::string);
// An extern template in the header suppresses implicit instantiation, so an endpoint declared
// there needs its matching line in this list or the program may fail to link.
template KivServer::RecordTask<UserInfoData> KivServer::JoinEvent<UserInfoData>(std::string);

}  // namespace KivFramework::Server
