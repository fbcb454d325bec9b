#pragma once
// The client of the game backend, a JSON service under one base URL. It registers the player and
// keeps, for the whole process, the bearer token of the login, the player's backend record and a
// UTC clock synchronised with the server. One asynchronous operation per endpoint; most come in a
// typed form whose record type T may derive from the endpoint's record to read extra fields.
//
// A scene component with a single registered instance: the first one created registers itself,
// later ones keep working but I() goes on returning the first; destroying the registered one
// leaves I() empty.
//
// Safety: the base URL must be https unless its host is loopback; an empty login token, or one
// with control characters (it would go into a header), is a failed login; the token is never logged.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"
#include "services/EventAllData.h"
#include "services/EventInfoData.h"
#include "services/EventRewardClaim.h"
#include "services/GameplayInfo.h"
#include "services/GuildData.h"
#include "services/GuildJoinData.h"
#include "services/GuildMembersData.h"
#include "services/GuildStatisticsData.h"
#include "services/LeaderboardData.h"
#include "services/LeaderboardPositionData.h"
#include "services/LeaderboardScoreData.h"
#include "services/LoginData.h"
#include "services/PostEndData.h"
#include "services/PostPlayData.h"
#include "services/ResponseData.h"
#include "services/ServerJson.h"
#include "services/UserInfoData.h"
#include "services/UtcDateTime.h"
#include "services/WebRequest.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace KivFramework::Server {

class KivServer : public engine::Behaviour {
    ENGINE_COMPONENT(KivServer)
public:
    using MapPtr = WebRequest::MapPtr;
    using eMethod = WebRequest::eMethod;
    template <typename T>
    using RecordTask = engine::Task<std::shared_ptr<T>>;

    static constexpr const char* UserPrefix = "and:";
    static constexpr const char* PLATFORM = "and";

    // Base URL of the backend (the "backend_url" setting); every endpoint path is appended as is.
    std::string apiServer;
    // The id of the last game started with PostGamePlay, per game mode.
    std::map<std::string, std::string> gameIdDict;

    // The UTC time at which the app started, as derived from the server's clock.
    static inline DateTime _utcStartTime = UtcDateTime::MinValue();
    // "Bearer " + the token of the last successful login; empty before the first one.
    static inline std::optional<std::string> UserToken;
    // The player's backend record; null before the first successful login.
    static inline std::shared_ptr<UserInfoData> UserInfo;

    KivServer();

    // The registered instance; nullptr before one is created and after it is destroyed.
    static KivServer* I();
    // _utcStartTime plus the app's uptime (unscaled seconds); meaningless before a login.
    static DateTime CurrentTimeUtc();
    static bool IsLoggedIn() { return UserInfo != nullptr; }
    // True once a login or a time server has set the clock.
    static bool HasServerTime() { return _utcStartTime != UtcDateTime::MinValue(); }
    // An empty base URL: the game runs offline and sends nothing to the backend.
    bool IsConfigured() const { return !apiServer.empty(); }
    static std::string GetAnonymousUserId();
    static std::string GetRandomUserId();

    // Sends one request (3 tries) and reads a 200 reply with a body into a T (or an array of T
    // when the text is a JSON array) stored in parseObj. Without network: success false, code -1,
    // nothing sent.
    template <typename T>
    static engine::Task<ResponsePtr> SendRequest(eMethod method, std::string url, MapPtr header, MapPtr body,
                                                 bool auth);
    template <typename T>
    static engine::Task<ResponsePtr> SendRequest(eMethod method, std::string url, MapPtr header,
                                                 std::string body, bool auth);
    // "SERVER_LOGIN_FAIL" with "code" and, when a record was read, "error" = its error_id.
    static void TrackLoginFail(const ResponsePtr& response);

    // Endpoints. "Record or null": the reply record when one was read and reports success.
    template <typename T = LoginData>
    RecordTask<T> LoginAnonymous();
    template <typename T = LoginData>
    RecordTask<T> LoginRandom();
    // Both complete with null always; on success the record is in UserInfo.
    template <typename T = UserInfoData>
    RecordTask<T> GetUserInfo();
    template <typename T = UserInfoData>
    RecordTask<T> SetUserInfo(MapPtr input);
    template <typename T = LeaderboardData>
    RecordTask<T> GetLeaderboard(std::string lbName, int skip, int limit);
    template <typename T = LeaderboardPositionData>
    RecordTask<T> GetLeaderboardPosition(std::string lbName);
    template <typename T = LeaderboardScoreData>
    RecordTask<T> AddLeaderboardScore(std::string lbName, int score, std::string reason);
    template <typename T = GuildData>
    RecordTask<T> GetGuildInfo(std::string id);
    engine::Task<std::shared_ptr<std::vector<UserInfoData>>> GetGuildMembers(std::string guildId, int skip,
                                                                             int limit);
    // Sent only while logged in and in no guild; true on success.
    template <typename T = GuildJoinData>
    engine::Task<bool> JoinGuild(std::string id);
    // Sent only while logged in and in a guild; true only when the reply reports success.
    engine::Task<bool> LeaveGuild();
    // Sent without the token.
    template <typename T = GuildStatisticsData>
    RecordTask<T> GetGuildStatistics(std::string guildId);
    template <typename T = GameplayInfo>
    RecordTask<T> GetGameInfo();
    // The record also when it reports an error; null when none was read.
    template <typename T = PostPlayData>
    RecordTask<T> PostGamePlay(std::string mode, int level);
    // Null, and nothing sent, when no game of the mode was started.
    template <typename T = PostEndData>
    RecordTask<T> PostGameEnd(std::string mode, std::string result);
    template <typename T = EventAllData>
    RecordTask<T> GetEventAll();
    template <typename T = EventInfoData>
    RecordTask<T> GetEventInfo(std::string eventId);
    // Leaves UserInfo as it is.
    template <typename T = UserInfoData>
    RecordTask<T> JoinEvent(std::string eventId);
    // The record's rewards, or null.
    engine::Task<std::shared_ptr<std::vector<RewardData>>> ClaimEvent(std::string eventId);

    // Creation and destruction handlers (registration), and the first activation (nothing here).
    void Awake() override;
    void OnDestroy() override;
    void Start() override {}

    // Clears the token, the record and the clock (a fresh engine; tests).
    static void ResetState();
    // True when a login token can go into a header: no control characters.
    static bool IsUsableToken(const std::string& token);

private:
    static engine::Task<ResponsePtr> Exchange(eMethod method, std::string url, MapPtr header, MapPtr body,
                                              bool auth);
    static engine::Task<ResponsePtr> ExchangeText(eMethod method, std::string url, MapPtr header,
                                                  std::string body, bool auth);
    template <typename T>
    static void ReadReply(ResponseData& res);
    template <typename T>
    static RecordTask<T> FetchRecord(eMethod method, std::string url, MapPtr fields, bool auth);
    template <typename T>
    static RecordTask<T> Login(std::string url, MapPtr fields);
    template <typename T>
    static RecordTask<T> StoreUserInfo(eMethod method, std::string url, MapPtr fields);
    template <typename T>
    static engine::Task<bool> JoinGuildRequest(std::string url, MapPtr fields);
    template <typename T>
    static RecordTask<T> GamePlayRequest(engine::Ref<KivServer> self, std::string mode, std::string url,
                                         MapPtr fields);
    static engine::Task<bool> LeaveGuildRequest(std::string url);
    static engine::Task<std::shared_ptr<std::vector<UserInfoData>>> GuildMembersRequest(std::string url,
                                                                                        MapPtr fields);
    static engine::Task<std::shared_ptr<std::vector<RewardData>>> ClaimEventRequest(std::string url,
                                                                                    MapPtr fields);
    // Applies a successful login: false (and nothing changed) when the token is empty or unusable.
    static bool ApplyLogin(const LoginData& login, double sentAt, double repliedAt);
    static double Uptime();
    std::string Url(const char* path) const { return apiServer + path; }
    static MapPtr MakeFields(std::initializer_list<StringMap::Entry> entries) {
        return std::make_shared<StringMap>(entries);
    }
};

template <typename T>
void KivServer::ReadReply(ResponseData& res) {
    if (res.httpCode != WebCode::Success || !res.rawData || res.rawData->empty()) return;
    const std::string& text = *res.rawData;
    if (text.front() == '[' && text.back() == ']') {
        if (auto array = ServerJson::ReadArray<T>(text))
            res.SetArray<T>(std::move(array));
        else
            engine::Debug::LogWarning("Server reply is not an array of the expected records");
        return;
    }
    if (auto record = ServerJson::ReadObject<T>(text))
        res.SetRecord<T>(std::move(record));
    else
        engine::Debug::LogWarning("Server reply is not the expected record");
}

template <typename T>
engine::Task<ResponsePtr> KivServer::SendRequest(eMethod method, std::string url, MapPtr header, MapPtr body,
                                                 bool auth) {
    engine::Task<ResponsePtr> exchange =
        Exchange(method, std::move(url), std::move(header), std::move(body), auth);
    ResponsePtr res = co_await exchange;
    ReadReply<T>(*res);
    co_return res;
}

template <typename T>
engine::Task<ResponsePtr> KivServer::SendRequest(eMethod method, std::string url, MapPtr header,
                                                 std::string body, bool auth) {
    engine::Task<ResponsePtr> exchange =
        ExchangeText(method, std::move(url), std::move(header), std::move(body), auth);
    ResponsePtr res = co_await exchange;
    ReadReply<T>(*res);
    co_return res;
}

template <typename T>
KivServer::RecordTask<T> KivServer::FetchRecord(eMethod method, std::string url, MapPtr fields, bool auth) {
    engine::Task<ResponsePtr> send = SendRequest<T>(method, std::move(url), nullptr, std::move(fields), auth);
    ResponsePtr res = co_await send;
    std::shared_ptr<T> record = res->As<T>();
    if (!record || !record->IsSuccess()) co_return nullptr;
    co_return record;
}

template <typename T>
KivServer::RecordTask<T> KivServer::Login(std::string url, MapPtr fields) {
    static_assert(std::is_base_of_v<LoginData, T>, "a login reads a LoginData");
    const double sentAt = Uptime();
    engine::Task<ResponsePtr> send =
        SendRequest<T>(eMethod::Post, std::move(url), nullptr, std::move(fields), false);
    ResponsePtr res = co_await send;
    const double repliedAt = Uptime();
    std::shared_ptr<T> record = res->As<T>();
    if (!record) {
        TrackLoginFail(res);
        co_return nullptr;
    }
    if (!record->IsSuccess()) {
        TrackLoginFail(res);
        co_return record;
    }
    if (!ApplyLogin(*record, sentAt, repliedAt)) {
        TrackLoginFail(res);
        co_return nullptr;
    }
    co_return record;
}

template <typename T>
KivServer::RecordTask<T> KivServer::StoreUserInfo(eMethod method, std::string url, MapPtr fields) {
    static_assert(std::is_base_of_v<UserInfoData, T>, "the user record is a UserInfoData");
    engine::Task<std::shared_ptr<T>> fetch = FetchRecord<T>(method, std::move(url), std::move(fields), true);
    std::shared_ptr<T> record = co_await fetch;
    if (record) UserInfo = record;
    co_return nullptr;
}

template <typename T>
engine::Task<bool> KivServer::JoinGuildRequest(std::string url, MapPtr fields) {
    engine::Task<std::shared_ptr<T>> fetch =
        FetchRecord<T>(eMethod::Post, std::move(url), std::move(fields), true);
    std::shared_ptr<T> record = co_await fetch;
    if (!record) co_return false;
    // A reply without the player's record keeps the one we have.
    if (record->userInfo) UserInfo = record->userInfo;
    co_return true;
}

template <typename T>
KivServer::RecordTask<T> KivServer::GamePlayRequest(engine::Ref<KivServer> self, std::string mode,
                                                    std::string url, MapPtr fields) {
    engine::Task<ResponsePtr> send =
        SendRequest<T>(eMethod::Post, std::move(url), nullptr, std::move(fields), true);
    ResponsePtr res = co_await send;
    std::shared_ptr<T> record = res->As<T>();
    if (record && record->IsSuccess()) {
        if (KivServer* s = self.get()) s->gameIdDict[mode] = record->gameId;
    }
    co_return record;
}

template <typename T>
KivServer::RecordTask<T> KivServer::LoginAnonymous() {
    return Login<T>(Url("/register"), MakeFields({{"id", std::string(UserPrefix) + GetAnonymousUserId()}}));
}

template <typename T>
KivServer::RecordTask<T> KivServer::LoginRandom() {
    return Login<T>(Url("/register"),
                    MakeFields({{"idfv", GetAnonymousUserId()}, {"platform", std::string(PLATFORM)}}));
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetUserInfo() {
    return StoreUserInfo<T>(eMethod::Get, Url("/getInfo"), MakeFields({{"scope", std::string("all")}}));
}

template <typename T>
KivServer::RecordTask<T> KivServer::SetUserInfo(MapPtr input) {
    return StoreUserInfo<T>(eMethod::Post, Url("/setInfo"), std::move(input));
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetLeaderboard(std::string lbName, int skip, int limit) {
    static_assert(std::is_base_of_v<LeaderboardData, T>);
    return FetchRecord<T>(eMethod::Get, Url("/leaderboard"),
                          MakeFields({{"leaderboard", lbName},
                                      {"skip", std::to_string(skip)},
                                      {"limit", std::to_string(limit)},
                                      {"fullInfor", std::string("true")}}),
                          true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetLeaderboardPosition(std::string lbName) {
    static_assert(std::is_base_of_v<LeaderboardPositionData, T>);
    return FetchRecord<T>(eMethod::Get, Url("/leaderboard/position"), MakeFields({{"leaderboard", lbName}}),
                          true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::AddLeaderboardScore(std::string lbName, int score, std::string reason) {
    static_assert(std::is_base_of_v<LeaderboardScoreData, T>);
    return FetchRecord<T>(
        eMethod::Post, Url("/leaderboard/addScore"),
        MakeFields({{"leaderboard", lbName}, {"score", std::to_string(score)}, {"reason", reason}}), true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetGuildInfo(std::string id) {
    static_assert(std::is_base_of_v<GuildData, T>);
    return FetchRecord<T>(eMethod::Get, Url("/guild/info"), MakeFields({{"id", id}}), true);
}

template <typename T>
engine::Task<bool> KivServer::JoinGuild(std::string id) {
    static_assert(std::is_base_of_v<GuildJoinData, T>);
    if (!UserInfo || !UserInfo->guild.empty()) return engine::Task<bool>::FromResult(false);
    return JoinGuildRequest<T>(Url("/guild/join"), MakeFields({{"id", id}}));
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetGuildStatistics(std::string guildId) {
    static_assert(std::is_base_of_v<GuildStatisticsData, T>);
    return FetchRecord<T>(eMethod::Get, Url("/guild/statistics"), MakeFields({{"guildId", guildId}}), false);
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetGameInfo() {
    static_assert(std::is_base_of_v<GameplayInfo, T>);
    return FetchRecord<T>(eMethod::Get, Url("/gameplay/getInfo"), nullptr, true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::PostGamePlay(std::string mode, int level) {
    static_assert(std::is_base_of_v<PostPlayData, T>);
    return GamePlayRequest<T>(engine::Ref<KivServer>(this), mode, Url("/gameplay/play"),
                              MakeFields({{"mode", mode}, {"level", std::to_string(level)}}));
}

template <typename T>
KivServer::RecordTask<T> KivServer::PostGameEnd(std::string mode, std::string result) {
    static_assert(std::is_base_of_v<PostEndData, T>);
    auto it = gameIdDict.find(mode);
    if (it == gameIdDict.end()) return RecordTask<T>::FromResult(nullptr);
    return FetchRecord<T>(eMethod::Post, Url("/gameplay/end"),
                          MakeFields({{"gameId", it->second}, {"result", result}}), true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetEventAll() {
    static_assert(std::is_base_of_v<EventAllData, T>);
    return FetchRecord<T>(eMethod::Get, Url("/event/getAll"), nullptr, true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::GetEventInfo(std::string eventId) {
    static_assert(std::is_base_of_v<EventInfoData, T>);
    return FetchRecord<T>(eMethod::Get, Url("/event/getInfor"), MakeFields({{"eventId", eventId}}), true);
}

template <typename T>
KivServer::RecordTask<T> KivServer::JoinEvent(std::string eventId) {
    static_assert(std::is_base_of_v<UserInfoData, T>);
    return FetchRecord<T>(eMethod::Post, Url("/event/join"), MakeFields({{"eventId", eventId}}), true);
}

// The endpoints with their own record types are compiled once, in KivServer.cpp: each is a coroutine
// chain whose instantiation would otherwise cost every file that calls it.
extern template KivServer::RecordTask<LoginData> KivServer::LoginAnonymous<LoginData>();
extern template KivServer::RecordTask<LoginData> KivServer::LoginRandom<LoginData>();
extern template KivServer::RecordTask<UserInfoData> KivServer::GetUserInfo<UserInfoData>();
extern template KivServer::RecordTask<UserInfoData> KivServer::SetUserInfo<UserInfoData>(MapPtr);
extern template KivServer::RecordTask<LeaderboardData> KivServer::GetLeaderboard<LeaderboardData>(std::string,
                                                                                                  int, int);
extern template KivServer::RecordTask<LeaderboardPositionData>
    KivServer::GetLeaderboardPosition<LeaderboardPositionData>(std::string);
extern template KivServer::RecordTask<LeaderboardScoreData>
KivServer::AddLeaderboardScore<LeaderboardScoreData>(std::string, int, std::string);
extern template KivServer::RecordTask<GuildData> KivServer::GetGuildInfo<GuildData>(std::string);
extern template engine::Task<bool> KivServer::JoinGuild<GuildJoinData>(std::string);
extern template KivServer::RecordTask<GuildStatisticsData> KivServer::GetGuildStatistics<GuildStatisticsData>(
    std::string);
extern template KivServer::RecordTask<GameplayInfo> KivServer::GetGameInfo<GameplayInfo>();
extern template KivServer::RecordTask<PostPlayData> KivServer::PostGamePlay<PostPlayData>(std::string, int);
extern template KivServer::RecordTask<PostEndData> KivServer::PostGameEnd<PostEndData>(std::string,
                                                                                       std::string);
extern template KivServer::RecordTask<EventAllData> KivServer::GetEventAll<EventAllData>();
extern template KivServer::RecordTask<EventInfoData> KivServer::GetEventInfo<EventInfoData>(std::string);
extern template KivServer::RecordTask<UserInfoData> KivServer::JoinEvent<UserInfoData>(std::string);

}  // namespace KivFramework::Server
