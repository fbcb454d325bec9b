/*
 * Turns literal JSON replies into typed records and back, without a client or a server. Text goes
 * through ServerJson::ReadObject or ReadArray, and the tests look first at whether a record came
 * back and then at its members. A null result means that the whole text was refused, while a
 * member that is absent or null keeps its default. The last test is about ServerConfig, which
 * decodes its list of links with a key from engine::Settings and keeps the result, so the key has
 * to be set before the first call.
 */
#include "services/EventAllData.h"
#include "services/EventRewardClaim.h"
#include "services/GuildJoinData.h"
#include "services/GuildStatisticsData.h"
#include "services/LeaderboardData.h"
#include "services/LeaderboardScoreData.h"
#include "services/LoginData.h"
#include "engine/core/Settings.h"
#include "foundation/SaveGameManager.h"
#include "services/ServerConfig.h"
#include "services/ServerJson.h"
#include "tests/services/BackendServer.h"

#include <gtest/gtest.h>

using namespace KivFramework;
using namespace KivFramework::Server;

TEST(ServerRecords, SuccessIsAnEmptyError) {
    // Only the error text decides. A null error is a success even with error_id 3, "banned" is a
    // failure even with error_id 0, and a single space counts as text because nothing is trimmed.
    const std::pair<const char*, bool> cases[] = {
        {"{}", true},
        {R"({"error":""})", true},
        {R"({"error":null,"error_id":3})", true},
        {R"({"error":"x"})", false},
        {R"({"error":"banned","error_id":0})", false},
        {R"({"error":" ","error_id":7})", false},
    };
    for (const auto& [text, ok] : cases) {
        auto r = ServerJson::ReadObject<BaseParseData>(text);
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(r->IsSuccess(), ok) << text;
    }
    EXPECT_EQ(ServerJson::ReadObject<BaseParseData>(R"({"error":"x","error_id":12})")->error_id, 12);
}

TEST(ServerRecords, TimesAreMillisecondsReadInvariant) {
    // Times may come as text or as a number, with an exponent or spaces around them: "1.5e3" is
    // 1500 ms. A decimal comma, words and values out of range give the earliest date, year 1. The
    // range ends there exactly: -62135596800000 ms is the start of year 1, and the case tried is
    // one millisecond before it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"now":"1000"})", "1970-01-01T00:00:01.000Z"},
        {R"({"now":1000})", "1970-01-01T00:00:01.000Z"},
        {R"({"now":"1.5e3"})", "1970-01-01T00:00:01.500Z"},
        {R"({"now":"1700000000000"})", "2023-11-14T22:13:20.000Z"},
        {R"({"now":" 1000 "})", "1970-01-01T00:00:01.000Z"},
        {R"({"now":"1,5"})", "0001-01-01T00:00:00.000Z"},
        {R"({"now":"abc"})", "0001-01-01T00:00:00.000Z"},
        {R"({"now":""})", "0001-01-01T00:00:00.000Z"},
        {R"({})", "0001-01-01T00:00:00.000Z"},
        {R"({"now":"1e300"})", "0001-01-01T00:00:00.000Z"},
        {R"({"now":"-62135596800001"})", "0001-01-01T00:00:00.000Z"},
        {R"({"now":"nan"})", "0001-01-01T00:00:00.000Z"},
    };
    for (const auto& [text, iso] : cases) {
        auto r = ServerJson::ReadObject<LoginData>(text);
        // An unreadable time does not spoil the record; the default date appears only when
        // timeNow() converts the text.
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(UtcDateTime::ToIso8601(r->timeNow()), iso) << text;
    }
    auto ev = ServerJson::ReadObject<EventInfoData>(fctest::BackendServer::EventInfoJson("e1"));
    ASSERT_TRUE(ev);
    // The event opens at 1700000000000 ms, starts one hour later and ends 24 hours after the
    // start.
    EXPECT_EQ(UtcDateTime::ToIso8601(ev->OpenDate()), "2023-11-14T22:13:20.000Z");
    EXPECT_EQ(UtcDateTime::ToIso8601(ev->StartDate()), "2023-11-14T23:13:20.000Z");
    EXPECT_EQ(UtcDateTime::ToIso8601(ev->EndDate()), "2023-11-15T23:13:20.000Z");
}

TEST(ServerRecords, MembersAreReadByTheirExactNames) {
    const std::string user = fctest::BackendServer::UserInfoJson("kiv", "g1");
    auto login = ServerJson::ReadObject<LoginData>(R"({"token":"t","userInfor":)" + user + "}");
    ASSERT_TRUE(login && login->userInfor);
    EXPECT_EQ(login->userInfor->name, "kiv");
    EXPECT_EQ(login->userInfor->guild, "g1");
    EXPECT_EQ(login->userInfor->softCurrency, 1200);
    EXPECT_EQ(login->userInfor->gameEvent, std::vector<std::string>{"ev1"});
    // "userInfo" and "userInfor" are different members.
    EXPECT_FALSE(ServerJson::ReadObject<LoginData>(R"({"userInfo":)" + user + "}")->userInfor);
    // Each record has its own spelling: LoginData and EventRewardClaim read "userInfor",
    // GuildJoinData reads "userInfo". Making the names uniform would silently lose the player's
    // record.
    EXPECT_FALSE(ServerJson::ReadObject<GuildJoinData>(R"({"userInfor":)" + user + "}")->userInfo);
    EXPECT_TRUE(ServerJson::ReadObject<GuildJoinData>(R"({"userInfo":)" + user + "}")->userInfo);
    EXPECT_FALSE(ServerJson::ReadObject<EventRewardClaim>(R"({"userInfo":)" + user + "}")->userInfor);

    auto ev = ServerJson::ReadObject<EventInfoData>(fctest::BackendServer::EventInfoJson("e9"));
    ASSERT_TRUE(ev && ev->infor);
    EXPECT_EQ(ev->eventId, "e9");
    EXPECT_EQ(ev->leaderboard, "lb_e9");
    ASSERT_EQ(ev->rewrard.size(), 1u);
    EXPECT_EQ(ev->rewrard[0].rewards.at(0).key, "gem");
    EXPECT_EQ(ev->rewrard[0].rewards.at(0).value, 100);
    EXPECT_EQ(ev->infor->scoreRule.at(0).result, "win");
    EXPECT_EQ(ev->iapOffer, std::vector<std::string>{"pack1"});

    // The member "unknown" is skipped, and messages, which the reply lacks, stays empty.
    auto stats = ServerJson::ReadObject<GuildStatisticsData>(
        R"({"tried":5,"topUser":[{"userId":"u1","score":9,"infor":{"name":"top","avatar":4}}],"unknown":{"x":1}})");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->tried, 5);
    EXPECT_EQ(stats->topUser.at(0).infor->name, "top");
    EXPECT_TRUE(stats->messages.empty());
}

TEST(ServerRecords, ANullNumberIsAnAbsentMember) {
    auto score = ServerJson::ReadObject<LeaderboardScoreData>(R"({"error_id":null,"score":null})");
    ASSERT_TRUE(score);
    // Compared with a fresh record instead of a fixed number, so the test holds whatever the
    // default score is.
    EXPECT_EQ(score->score, LeaderboardScoreData{}.score);
    EXPECT_EQ(score->error_id, 0);
    EXPECT_TRUE(score->IsSuccess());
    auto stats = ServerJson::ReadObject<GuildStatisticsData>(R"({"tried":null,"topUser":[{"score":null}]})");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->tried, GuildStatisticsData{}.tried);
    ASSERT_EQ(stats->topUser.size(), 1u);
}

TEST(ServerRecords, RepliesOfTheWrongShapeReadAsNothing) {
    // One bad member refuses the whole record. 3000000000 is above 2147483647, the largest 32-bit
    // int, and 1.5 is not rounded. The last text is a complete object followed by one stray byte,
    // so the reader has to check that nothing comes after the end.
    const char* bad[] = {
        "",
        "not json",
        "[1,2]",
        "5",
        "\"text\"",
        R"({"score":"high"})",
        R"({"score":3000000000})",
        R"({"score":1.5})",
        R"({"error":5})",
        R"({"score":7,)",
        "{\"score\":7}\x01",
    };
    for (const char* text : bad) EXPECT_FALSE(ServerJson::ReadObject<LeaderboardScoreData>(text)) << text;
    // Nested records of the wrong shape spoil the whole record, a null one is just absent.
    EXPECT_FALSE(ServerJson::ReadObject<LeaderboardData>(R"({"data":[{"infor":5}]})"));
    // A null is accepted for a member such as infor below, but not as an element of a list of
    // records.
    EXPECT_FALSE(ServerJson::ReadObject<LeaderboardData>(R"({"data":[null]})"));
    auto nullInfo = ServerJson::ReadObject<LeaderboardData>(R"({"data":[{"userId":"u","infor":null}]})");
    ASSERT_TRUE(nullInfo);
    EXPECT_FALSE(nullInfo->data.at(0).infor);

    // Deep nesting and oversized text are refused before parsing.
    EXPECT_FALSE(ServerJson::ReadObject<LeaderboardData>(std::string(100, '[') + std::string(100, ']')));
    // The filler alone is kMaxBytes long, so the characters around it push the text over the
    // limit.
    EXPECT_FALSE(ServerJson::ReadObject<LeaderboardData>(R"({"x":")" +
                                                         std::string(ServerJson::kMaxBytes, 'a') + "\"}"));
    // Brackets inside a string are not nesting, so the depth check has to skip quoted text.
    EXPECT_TRUE(
        ServerJson::ReadObject<BaseParseData>(R"({"a":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})"));
}

TEST(ServerRecords, ArraysOfRecords) {
    // An error in one element leaves the array readable; each record answers IsSuccess for itself.
    // An element that is no object refuses the whole array.
    auto arr = ServerJson::ReadArray<LoginData>(R"([{"token":"a"},{"token":"b","error":"x"}])");
    ASSERT_TRUE(arr);
    ASSERT_EQ(arr->size(), 2u);
    EXPECT_EQ((*arr)[1].token, "b");
    EXPECT_FALSE((*arr)[1].IsSuccess());
    EXPECT_FALSE(ServerJson::ReadArray<LoginData>("{}"));
    EXPECT_FALSE(ServerJson::ReadArray<LoginData>("[1]"));
}

TEST(ServerRecords, RecordsWriteBackAsTheirReplies) {
    const std::string text =
        R"({"error":"","error_id":0,"token":"t\"q","userInfor":{"error":"","error_id":0,"avatar":1,)"
        R"("name":"\u00e9","guild":"","hardCurrency":2,"softCurrency":3,"gameEvent":["a"]},"now":"1000"})";
    auto login = ServerJson::ReadObject<LoginData>(text);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userInfor->name, "\xC3\xA9");
    const std::string written = ServerJson::ToJsonText(*login);
    auto again = ServerJson::ReadObject<LoginData>(written);
    ASSERT_TRUE(again);
    // The second writing is compared with the first and not with the input, because an escape may
    // be written in another form than it was read.
    EXPECT_EQ(ServerJson::ToJsonText(*again), written);
    EXPECT_EQ(again->token, "t\"q");
    EXPECT_EQ(UtcDateTime::ToIso8601(again->timeNow()), "1970-01-01T00:00:01.000Z");
}

TEST(ServerRecords, TheLinkAssetUnscramblesEachAndroidLinkOnceWithTheKey) {
    const std::string key = "k3y";
    std::string scrambled = "https://api.example/v1";
    // Each byte is XORed with the key byte at i modulo the key length, so with three key bytes the
    // fourth character uses the first one again. XOR undoes itself, so Unscramble needs only the
    // same key after the base64 step.
    for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(scrambled[i] ^ key[i % key.size()]);
    const std::string stored = SaveGameManager::ToBase64(scrambled);
    EXPECT_EQ(ServerConfig::Unscramble(stored, key), "https://api.example/v1");
    EXPECT_EQ(ServerConfig::Unscramble("not base64!", key), std::nullopt);
    EXPECT_EQ(ServerConfig::Unscramble(stored, ""), std::nullopt);

    engine::Settings::Set(ServerConfig::kKeySetting, key);
    ServerConfig config;
    // "@@" is not base64. It becomes an empty entry instead of being dropped, so the positions
    // still match those in androidLink.
    config.androidLink = {stored, "@@"};
    EXPECT_EQ(config.ServerLink(), (std::vector<std::string>{"https://api.example/v1", ""}));
    // Kept: a later change of the list or the key does not change the answer.
    config.androidLink.clear();
    engine::Settings::Set(ServerConfig::kKeySetting, "");
    EXPECT_EQ(config.ServerLink().size(), 2u);
}
