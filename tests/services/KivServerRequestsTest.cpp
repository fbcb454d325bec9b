// Requests after the log-in: replies read into their types, the guild rules, game ids per mode,
// user record updates, the random user id and the registered instance.
#include "services/KivServer.h"

#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/services/BackendServer.h"
#include "tests/services/KivServerFixture.h"

using namespace KivFramework;
using namespace KivFramework::Server;
using engine::testing::Gate;
using engine::testing::NetPump;
using fctest::BackendServer;
using fctest::KivServerTest;

TEST_F(KivServerTest, RepliesAreReadIntoTheRequestedType) {
    LogIn();
    backend.Script("/event/getAll", 200, "[" + BackendServer::EventInfoJson("a") + "]");
    // The result keeps the shape of the reply: a JSON array is reached through AsArray, while As
    // for a single record gives nothing.
    auto res = Await(KivServer::SendRequest<EventInfoData>(
        WebRequest::eMethod::Get, backend.BaseUrl() + "/event/getAll", nullptr, WebRequest::MapPtr{}, true));
    ASSERT_TRUE(res->AsArray<EventInfoData>());
    EXPECT_EQ(res->AsArray<EventInfoData>()->at(0).eventId, "a");
    EXPECT_FALSE(res->As<EventInfoData>());

    // A derived record reads the extra fields of a reply.
    struct RichPlay : PostPlayData {
        int bonus = 0;
        static const ReplyFields<RichPlay>& Fields() {
            // The table has to list the inherited gameId beside the base reply fields, or it would
            // not be read. RF gets its template arguments there because the member pointer has the
            // type of the class that declares gameId; for bonus they can be deduced.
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
    // Covers four refusals: join and leave without a login, join while in "mine", and leave while
    // in no guild. Each is decided from the local state before a request goes out.
    EXPECT_EQ(backend.Count(), 0u);

    // The leave depends on the join before it: if the join did not set guild, the leave would be
    // refused like the one above.
    EXPECT_TRUE(Await(server->JoinGuild("testguild")));
    EXPECT_EQ(KivServer::UserInfo->guild, "testguild");
    EXPECT_TRUE(Await(server->LeaveGuild()));
    EXPECT_EQ(KivServer::UserInfo->guild, "");

    // A leave that the server refuses is no success, and the record stays.
    LogIn("mine");
    // The refusal carries a record with an empty guild. A client that took the record without
    // looking at success would lose "mine".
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
    // Ending needs the id stored by an earlier play of the same mode; without one the result is
    // null.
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
    // The refused play carried the gameId "bad"; storing it would make the next end name the wrong
    // game.
    EXPECT_EQ(server->gameIdDict["story"], "s-1");

    auto end = Await(server->PostGameEnd("story", "lose"));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->gameId, 42);
    Await(server->PostGameEnd("story", "win"));  // the id stays: sent again
    auto ends = backend.Requests("/gameplay/end");
    ASSERT_EQ(ends.size(), 2u);
    // "story" still sends s-1 although "tour" was played after it, because ids are kept per mode
    // and not as one latest id.
    EXPECT_EQ(ends[0].body, "gameId=s-1&result=lose");
    EXPECT_EQ(ends[1].body, "gameId=s-1&result=win");

    // A game that ends after its client went away is no harm.
    auto gate = Gate::Make();
    auto held = engine::testing::HttpReply::Json(R"({"gameId":"late"})");
    held.gate = gate;
    backend.Script("/gameplay/play", held);
    // The task is not awaited yet, so the client can be destroyed while its reply is held at the
    // gate. The rest of the call then runs without the component and still has to deliver the
    // record.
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
    // Shared pointers compare by identity, so a replacement by an equal copy would show too.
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
    // A full login makes sure that a token exists, so a missing header comes from the call itself
    // and not from a missing token.
    Await(server->LoginRandom());
    ASSERT_TRUE(KivServer::UserToken);
    auto stats = Await(server->GetGuildStatistics("g"));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->topUser.at(0).infor->avatar, 4);
    EXPECT_EQ(backend.Requests("/guild/statistics").at(0).Header("authorization"), nullptr);
}

TEST_F(KivServerTest, RandomUserIdIsKeptUntilItsKeyIsDeleted) {
    // One day and 5 ms into 2020 is 86400000 + 5 = 86400005, the milliseconds since the start of
    // that year, which begin the id. The last four characters are cut off before comparing; 8 + 4
    // gives the length of 12.
    engine::Clock::SetUtcNow(
        std::chrono::sys_days(std::chrono::year(2020) / 1 / 2) + std::chrono::milliseconds(5), false);
    engine::Random::InitState(7);
    const std::string id = KivServer::GetRandomUserId();
    EXPECT_EQ(id.substr(0, id.size() - 4), "86400005");
    EXPECT_EQ(id.size(), 12u);
    EXPECT_EQ(KivServer::GetRandomUserId(), id);
    EXPECT_EQ(engine::PlayerPrefs::GetString("randomUserId"), id);
    // The extra second gives the new id another time part: 86400005 + 1000 = 86401005.
    engine::Clock::Advance(std::chrono::seconds(1));
    engine::PlayerPrefs::DeleteKey("randomUserId");
    const std::string next = KivServer::GetRandomUserId();
    EXPECT_EQ(next.substr(0, next.size() - 4), "86401005");
}

TEST_F(KivServerTest, TheFirstInstanceIsTheRegisteredOne) {
    EXPECT_EQ(KivServer::I(), server);
    auto* second = engine::GameObject::Create("Second")->AddComponent<KivServer>();
    EXPECT_EQ(KivServer::I(), server);
    // Destroying an instance that is not the registered one must leave the registration alone;
    // destroying the registered one clears it to null.
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(KivServer::I(), server);
    engine::DestroyImmediate(server->gameObject());
    EXPECT_EQ(KivServer::I(), nullptr);
    server = nullptr;
}
