/*
 * Checks each server endpoint from one table. A row holds the expected path, method, fields and
 * authorization, a call that starts the endpoint, and the text its default reply should read as.
 * The probe coroutines turn the differing result types into that text, with an empty one for
 * failure, so the same loops serve all rows. The three tests run the whole table against a working
 * backend, against bad replies and without a network. The player's record is static and shared, so
 * a row starts from a fresh login followed by Prepare() wherever a request is to go out.
 */
#include "services/KivServer.h"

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

// What an endpoint brought back, as text: "" when it failed.
template <typename T>
engine::Task<std::string> Probe(engine::Task<std::shared_ptr<T>> task,
                                std::function<std::string(const T&)> show) {
    // The task and the function are taken by value, so they live in the coroutine's own frame
    // while it waits; references to the caller's temporaries would dangle.
    std::shared_ptr<T> r = co_await task;
    // A null result is how these endpoints report failure.
    co_return r ? show(*r) : std::string();
}

// For endpoints that answer yes or no. The function runs after success and reads the state the
// call changed, such as the player's guild.
engine::Task<std::string> ProbeFlag(engine::Task<bool> task, std::function<std::string()> show) {
    const bool ok = co_await task;
    co_return ok ? show() : std::string();
}

// GetUserInfo and SetUserInfo complete with nothing; their result is the stored record.
engine::Task<std::string> ProbeStoredUser(engine::Task<std::shared_ptr<UserInfoData>> task) {
    std::shared_ptr<UserInfoData> r = co_await task;
    // The result pointer is null even on success, so the stored record has to show it: a name
    // still reading "before" means that nothing was replaced.
    const bool replaced = r == nullptr && KivServer::UserInfo && KivServer::UserInfo->name != "before";
    co_return replaced ? KivServer::UserInfo->name + "/" + std::to_string(KivServer::UserInfo->softCurrency)
                       : std::string();
}

// One row of the table. The calls differ in result type, so each is wrapped to yield text.
struct EndpointCase {
    const char* path;
    const char* method;
    const char* fields;  // as sent: the query of a GET, the form of a POST
    bool auth;
    // Starts the request when called, not when the table is built, so the login and Prepare() can
    // come first.
    std::function<engine::Task<std::string>(KivServer&)> call;
    const char* read;  // what the default reply reads as
};

// Fields are written as they travel, so a space appears as %20: "win streak" is sent as
// "win%20streak".
const EndpointCase kEndpoints[] = {
    {"/getInfo", "GET", "scope=all", true, [](KivServer& s) { return ProbeStoredUser(s.GetUserInfo()); },
     "kiv/1200"},
    {"/setInfo", "POST", "name=new%20name&avatar=2", true,
     [](KivServer& s) {
         return ProbeStoredUser(
             s.SetUserInfo(std::make_shared<StringMap>(StringMap{{"name", "new name"}, {"avatar", "2"}})));
     },
     "kiv/1200"},
    {"/leaderboard", "GET", "leaderboard=bbb&skip=0&limit=20&fullInfor=true", true,
     [](KivServer& s) {
         // The second entry is read with at(), which throws if the list came back shorter, and its
         // nested player record is checked through the name.
         return Probe<LeaderboardData>(s.GetLeaderboard("bbb", 0, 20), [](const LeaderboardData& d) {
             return d.data.at(1).userId + ":" + std::to_string(d.data.at(1).score) + ":" +
                    d.data.at(1).infor->name;
         });
     },
     "u2:800:two"},
    {"/leaderboard/position", "GET", "leaderboard=aaa", true,
     [](KivServer& s) {
         return Probe<LeaderboardPositionData>(
             s.GetLeaderboardPosition("aaa"), [](const LeaderboardPositionData& d) {
                 return std::to_string(d.rank) + "/" + std::to_string(d.score);
             });
     },
     "7/640"},
    {"/leaderboard/addScore", "POST", "leaderboard=aaa&score=-15&reason=win%20streak", true,
     [](KivServer& s) {
         // A negative score goes out with its sign. The 700 read back is the server's total and
         // not something computed from the -15.
         return Probe<LeaderboardScoreData>(
             s.AddLeaderboardScore("aaa", -15, "win streak"),
             [](const LeaderboardScoreData& d) { return std::to_string(d.score); });
     },
     "700"},
    {"/guild/info", "GET", "id=testguild", true,
     [](KivServer& s) {
         return Probe<GuildData>(s.GetGuildInfo("testguild"), [](const GuildData& d) {
             return d.infor->name + "/" + std::to_string(d.infor->avatar_guild) + "/" +
                    std::to_string(d.members);
         });
     },
     "testguild/2/12"},
    {"/guild/member", "GET", "guildId=testguild&skip=10&limit=5", true,
     [](KivServer& s) {
         return Probe<std::vector<UserInfoData>>(
             s.GetGuildMembers("testguild", 10, 5),
             [](const std::vector<UserInfoData>& d) { return d.at(1).name; });
     },
     "two"},
    {"/guild/join", "POST", "id=testguild", true,
     [](KivServer& s) {
         // Success is read from the stored player record, which shows that joining also updates
         // it.
         return ProbeFlag(s.JoinGuild("testguild"), [] { return KivServer::UserInfo->guild; });
     },
     "testguild"},
    {"/guild/leave", "POST", "", true,
     [](KivServer& s) {
         // The "left:" in front tells a successful leave, after which the guild is blank, from a
         // failure.
         return ProbeFlag(s.LeaveGuild(), [] { return "left:" + KivServer::UserInfo->guild; });
     },
     "left:"},
    {"/guild/statistics", "GET", "guildId=testguild", false,
     [](KivServer& s) {
         // The one row whose request must carry no authorization header.
         return Probe<GuildStatisticsData>(s.GetGuildStatistics("testguild"),
                                           [](const GuildStatisticsData& d) {
                                               return std::to_string(d.eventScore) + "/" + d.messages.at(0) +
                                                      "/" + d.topUser.at(0).infor->name;
                                           });
     },
     "77/hi/top"},
    {"/gameplay/getInfo", "GET", "", true,
     [](KivServer& s) {
         return Probe<GameplayInfo>(s.GetGameInfo(), [](const GameplayInfo& d) {
             return std::to_string(d.tried) + "/" + std::to_string(d.pass) + "/" + d.message;
         });
     },
     "2/1/keep going"},
    {"/gameplay/play", "POST", "mode=testmode&level=3", true,
     [](KivServer& s) {
         // The "id:" in front keeps the text non-empty even if the record has no game id, which
         // the bad-reply test relies on.
         return Probe<PostPlayData>(s.PostGamePlay("testmode", 3),
                                    [](const PostPlayData& d) { return "id:" + d.gameId; });
     },
     "id:g-42"},
    {"/gameplay/end", "POST", "gameId=g-7&result=win", true,
     [](KivServer& s) {
         // The caller passes the mode, but the request carries the game id stored for it, here the
         // "g-7" from Prepare().
         return Probe<PostEndData>(s.PostGameEnd("testmode", "win"),
                                   [](const PostEndData& d) { return std::to_string(d.gameId); });
     },
     "42"},
    {"/event/getAll", "GET", "", true,
     [](KivServer& s) {
         return Probe<EventAllData>(s.GetEventAll(), [](const EventAllData& d) {
             return d.data.at(0).eventId + "," + d.data.at(1).eventId;
         });
     },
     "e1,e2"},
    {"/event/getInfor", "GET", "eventId=e1", true,
     [](KivServer& s) {
         return Probe<EventInfoData>(s.GetEventInfo("e1"), [](const EventInfoData& d) {
             // EndDate() is converted through UTC, so the year does not depend on the machine's
             // time zone.
             return d.leaderboard + "/" + d.eventType + "/" + std::to_string(UtcDateTime::Year(d.EndDate()));
         });
     },
     "lb_e1/guild_war/2023"},
    {"/event/join", "POST", "eventId=e1", true,
     [](KivServer& s) {
         return Probe<UserInfoData>(s.JoinEvent("e1"),
                                    [](const UserInfoData& d) { return d.gameEvent.at(0); });
     },
     "ev1"},
    {"/event/claimReward", "POST", "eventId=e1", true,
     [](KivServer& s) {
         // Shows two effects at once: the rewards in the reply, and the stored player record,
         // whose name has changed to "claimed".
         return Probe<std::vector<RewardData>>(s.ClaimEvent("e1"), [](const std::vector<RewardData>& d) {
             return d.at(0).key + std::to_string(d.at(0).value) + "/" + KivServer::UserInfo->name;
         });
     },
     "gem5/claimed"},
};

// The player state each endpoint needs to send at all.
void Prepare(const EndpointCase& c, KivServer& s) {
    // Must run after the login, since it writes into the record the login creates.
    if (std::string(c.path) == "/guild/leave") KivServer::UserInfo->guild = "testguild";
    if (std::string(c.path) == "/gameplay/end") s.gameIdDict["testmode"] = "g-7";
}

}  // namespace

TEST_F(KivServerTest, EveryEndpointSendsItsRequestAndReadsItsReply) {
    for (const EndpointCase& c : kEndpoints) {
        // Earlier rows change the guild and the player record, so each row logs in again.
        LogIn();
        Prepare(c, *server);
        // Forgets the requests made so far, so that exactly one is left to inspect.
        backend.Clear();
        EXPECT_EQ(Await(c.call(*server)), c.read) << c.path;
        auto reqs = backend.Requests();
        // One request also means no silent repeat after a good reply. The assert guards the access
        // to the first element.
        ASSERT_EQ(reqs.size(), 1u) << c.path;
        const auto& r = reqs[0];
        EXPECT_EQ(r.method, c.method) << c.path;
        EXPECT_EQ(r.path, c.path);
        if (std::string(c.method) == "GET") {
            EXPECT_EQ(r.query, c.fields) << c.path;
            // An endpoint without fields must send the bare path, with no trailing question mark.
            EXPECT_EQ(r.target, std::string(c.path) + (*c.fields ? std::string("?") + c.fields : ""))
                << c.path;
        } else {
            // A POST carries its fields in the body as a form, in the same notation as a query.
            EXPECT_EQ(r.body, c.fields) << c.path;
            EXPECT_EQ(*r.Header("Content-Type"), "application/x-www-form-urlencoded") << c.path;
        }
        const std::string* auth = r.Header("authorization");
        if (c.auth) {
            // Stops before the pointer is read if the header is absent.
            ASSERT_NE(auth, nullptr) << c.path;
            EXPECT_EQ(*auth, "Bearer tok-123");
        } else {
            EXPECT_EQ(auth, nullptr) << c.path;
        }
    }
}

TEST_F(KivServerTest, EveryEndpointFailsOnEachKindOfBadReply) {
    // A kind of bad reply and its label for the failure message.
    struct Bad {
        const char* what;
        engine::testing::HttpReply reply;
    };
    // The replies fail at different stages: by status, by an error record inside a normal reply,
    // by text that does not parse, by JSON of the wrong type, and by a connection that breaks.
    const Bad kinds[] = {
        {"400", engine::testing::HttpReply::Json(R"({"error":"bad","error_id":3})", 400)},
        {"401", engine::testing::HttpReply::Json(R"({"error":"unauthorized"})", 401)},
        {"500", engine::testing::HttpReply::Json("{}", 500)},
        {"error record", engine::testing::HttpReply::Json(R"({"error":"no such thing","error_id":9})")},
        {"not json", engine::testing::HttpReply::Text("<html>maintenance</html>")},
        {"wrong shape", engine::testing::HttpReply::Json(R"({"error":5})")},
        {"array", engine::testing::HttpReply::Json(R"([{"score":1}])")},
        {"empty", engine::testing::HttpReply::Json("")},
        {"dropped", engine::testing::HttpReply::Dropped()},
    };
    for (const EndpointCase& c : kEndpoints) {
        for (const Bad& b : kinds) {
            LogIn();
            Prepare(c, *server);
            // Copies the pointer, not the record, so the check below asks whether a failed call
            // put another record in its place.
            auto before = KivServer::UserInfo;
            // Three tries of a dropped connection, one of anything else.
            for (int i = 0; i < 3; ++i) backend.Script(c.path, b.reply);
            const std::string read = Await(c.call(*server));
            // PostGamePlay hands back even a record that reports an error.
            const bool gamePlayRecord =
                std::string(c.path) == "/gameplay/play" && std::string(b.what) == "error record";
            // Exactly one combination may give text: starting a game with an error record. All
            // others must read as empty.
            EXPECT_EQ(read.empty(), !gamePlayRecord) << c.path << " " << b.what << ": " << read;
            EXPECT_EQ(KivServer::UserInfo, before) << c.path << " " << b.what;
            // Kinds that are not repeated use one of the three scripted replies; the rest would
            // otherwise answer the next combination.
            backend.Reset();
        }
    }
}

TEST_F(KivServerTest, NoNetworkSendsNothing) {
    engine::Platform::SetReachability(engine::NetworkReachability::NotReachable);
    // Drops the remembered result of the last internet check, which could otherwise still say that
    // there is a connection.
    Utility::ForgetInternetCheck();
    LogIn("g");
    // Gives the end-of-game call an id to send, so its failure comes from the network and not from
    // a missing id.
    server->gameIdDict["testmode"] = "g-1";
    for (const EndpointCase& c : kEndpoints) {
        auto task = c.call(*server);
        // No frames have been pumped yet, so a finished task shows that the call gave up without
        // waiting. It also makes reading the result below valid.
        EXPECT_TRUE(task.IsDone()) << c.path;  // at once
        EXPECT_EQ(task.Result(), "") << c.path;
    }
    // The request layer called directly shows what the endpoints hide. The result is an object and
    // not null: success is false, the code is -1, and both texts and the parsed record are absent.
    // The record type does not matter, since no reply is parsed.
    auto res = Await(KivServer::SendRequest<LoginData>(
        WebRequest::eMethod::Get, backend.BaseUrl() + "/getInfo", nullptr, WebRequest::MapPtr{}, true));
    EXPECT_FALSE(res->success);
    EXPECT_EQ(res->httpCode, -1);
    EXPECT_FALSE(res->rawData);
    EXPECT_FALSE(res->errorMsg);
    EXPECT_EQ(res->parseObj, nullptr);
    // Checked at the end, so it covers all the endpoint calls and the direct request together.
    EXPECT_EQ(backend.Count(), 0u);
}
