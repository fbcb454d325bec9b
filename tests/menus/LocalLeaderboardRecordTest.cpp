// Stored "locallb" records that are broken: what is broken takes its default, the rest is kept,
// the repair is marked for writing, and the board is always whole.
#include "tests/menus/LocalLeaderboardFixture.h"

#include <algorithm>
#include <functional>
#include <set>

using engine::Json;

namespace {

// Both bounds are inclusive. An empty list passes, so the length has to be checked separately, as
// ExpectWholeBoard does.
bool AllIn(const std::vector<int>& v, int lo, int hi) {
    return std::all_of(v.begin(), v.end(), [&](int x) { return x >= lo && x <= hi; });
}

}  // namespace

class LocalLeaderboardRecordTest : public LocalLeaderboardFixture {
protected:
    // What these tests require of a loaded board, however broken the record was. The 999 other
    // entries and the player make 1000 rows; ranks count from 0, so 999 is the last place. The
    // rank is also the player's index in RankingList, so the two must agree.
    void ExpectWholeBoard(const LocalLeaderboard* b) {
        const LocalLBSave& d = b->Data();
        EXPECT_EQ(d.npcnames.size(), 999u);
        EXPECT_EQ(d.npcscores.size(), 999u);
        EXPECT_GE(d.myrank, 0);
        EXPECT_LE(d.myrank, 999);
        EXPECT_GE(d.hightMyRank, 0);
        EXPECT_LE(d.hightMyRank, 999);
        // Only the result of the conversion matters: the stored time must be one that FromFileTime
        // accepts.
        DateTime unused{};
        EXPECT_TRUE(LocalLeaderboard::FromFileTime(d.currentTime, unused));
        // One flag for each of the three reward records is the minimum; a longer stored list is
        // kept, so the size may be larger.
        EXPECT_GE(d.listRewardRankingHasGet.size(), 3u);
        ASSERT_EQ(b->RankingList().size(), 1000u);
        EXPECT_EQ(b->RankingList()[static_cast<size_t>(d.myrank)], b->MyEntry());
    }
};

TEST_F(LocalLeaderboardRecordTest, TextThatIsNotARecordIsRefusedAndLeavesTheBoardAsItWas) {
    LocalLeaderboard* b = Load(engine::DumpJson(ValidRecord()));
    const engine::Json before = b->GetData();
    const size_t rows = b->RankingList().size();
    // Broken JSON, valid JSON that is not an object, and bytes that are not UTF-8. SetData has to
    // throw without changing the record loaded above.
    for (const std::string text : {"{{", "[]", "42", "\"locallb\"", "null", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(b->SetData(text), KivFramework::RecordLoadError);
        EXPECT_EQ(b->GetData(), before);
        EXPECT_EQ(b->RankingList().size(), rows);
    }
    // What the save system gives when no copy loads: a fresh board.
    b = Load("");
    ExpectWholeBoard(b);
    // A fresh player is last with no points, the time is the fixture's fixed clock, and the board
    // is marked for writing.
    EXPECT_EQ(b->Data().myrank, 999);
    EXPECT_EQ(b->Data().myscore, 0);
    EXPECT_EQ(b->Data().currentTime, kStartFileTime);
    EXPECT_TRUE(b->DataChanged());
}

TEST_F(LocalLeaderboardRecordTest, EachBrokenFieldTakesItsDefaultAndTheRestIsKept) {
    const Json valid = ValidRecord();
    // Each case damages one field of a good record, checks the repaired value, and names another
    // field that must come back exactly as stored, so a repair that resets too much is noticed.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        std::function<void(const LocalLBSave&)> check;
        const char* untouched;  // a field that must be as stored
    };
    // A score list of the wrong length is drawn anew as a whole: its values lie in 1 to 231, not
    // in the stored 1000 to 2. A rank outside the range is clamped (-5 to 0, 5000 to 999), and one
    // that is not a number becomes 999. An unusable time, or one 400 days ahead, becomes the
    // current clock. A reward index below -1 or past the table becomes 0.
    const Case cases[] = {
        {"short name list", [](Json& j) { j["npcnames"].erase(j["npcnames"].size() - 1); },
         [](const LocalLBSave& d) {
             EXPECT_EQ(std::set<int>(d.npcnames.begin(), d.npcnames.end()).size(), 999u);
             EXPECT_TRUE(AllIn(d.npcnames, 0, kTotalNames - 1));
         },
         "npcscores"},
        {"over-long score list", [](Json& j) { j["npcscores"].push_back(5); },
         [](const LocalLBSave& d) { EXPECT_TRUE(AllIn(d.npcscores, 1, 231)); }, "npcnames"},
        {"names not a list", [](Json& j) { j["npcnames"] = "x"; },
         [](const LocalLBSave& d) { EXPECT_TRUE(AllIn(d.npcnames, 0, kTotalNames - 1)); }, "npcscores"},
        {"bad name indexes take unused names",
         [](Json& j) {
             // One index below the range, one past it (1250 where 1199 is the last) and one of the
             // wrong type; the entries on either side must keep their stored names.
             j["npcnames"][3] = -7;
             j["npcnames"][4] = kTotalNames + 50;
             j["npcnames"][5] = "seven";
         },
         [](const LocalLBSave& d) {
             EXPECT_EQ(d.npcnames[2], 2);
             EXPECT_EQ(d.npcnames[6], 6);
             for (int k : {3, 4, 5}) EXPECT_GE(d.npcnames[static_cast<size_t>(k)], 999);  // 0..998 are taken
             EXPECT_TRUE(AllIn(d.npcnames, 0, kTotalNames - 1));
             EXPECT_EQ(std::set<int>(d.npcnames.begin(), d.npcnames.end()).size(), 999u);
         },
         "npcscores"},
        {"bad scores",
         [](Json& j) {
             // A negative score, text, and 1e12, which does not fit a 32-bit int, are replaced by
             // a new score from 1 to 231. 2,000,000,000 does fit, so it is cut to kMaxScore
             // instead. Entry 4 stays at 1000 - 4 = 996.
             j["npcscores"][0] = -3;
             j["npcscores"][1] = "many";
             j["npcscores"][2] = 1e12;
             j["npcscores"][3] = 2'000'000'000;
         },
         [](const LocalLBSave& d) {
             for (int k : {0, 1, 2}) EXPECT_TRUE(AllIn({d.npcscores[static_cast<size_t>(k)]}, 1, 231));
             EXPECT_EQ(d.npcscores[3], LocalLeaderboard::kMaxScore);
             EXPECT_EQ(d.npcscores[4], 996);
         },
         "npcnames"},
        {"missing score", [](Json& j) { j.erase("myscore"); }, [](const LocalLBSave& d) { EXPECT_EQ(d.myscore, 0); },
         "npcscores"},
        {"negative score", [](Json& j) { j["myscore"] = -10; }, [](const LocalLBSave& d) { EXPECT_EQ(d.myscore, 0); },
         "myrank"},
        {"rank too low", [](Json& j) { j["myrank"] = -5; }, [](const LocalLBSave& d) { EXPECT_EQ(d.myrank, 0); },
         "myscore"},
        {"rank too high", [](Json& j) { j["myrank"] = 5000; }, [](const LocalLBSave& d) { EXPECT_EQ(d.myrank, 999); },
         "myscore"},
        {"rank not a number", [](Json& j) { j["myrank"] = "first"; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.myrank, 999); }, "hightMyRank"},
        {"best rank absurd", [](Json& j) { j["hightMyRank"] = 1e300; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.hightMyRank, 999); }, "myrank"},
        {"time zero", [](Json& j) { j["currentTime"] = 0; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.currentTime, kStartFileTime); }, "npcscores"},
        {"time missing", [](Json& j) { j.erase("currentTime"); },
         [](const LocalLBSave& d) { EXPECT_EQ(d.currentTime, kStartFileTime); }, "npcscores"},
        {"time negative", [](Json& j) { j["currentTime"] = -1; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.currentTime, kStartFileTime); }, "npcscores"},
        {"time beyond the clock", [](Json& j) { j["currentTime"] = INT64_MAX; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.currentTime, kStartFileTime); }, "npcscores"},
        {"time years ahead", [](Json& j) { j["currentTime"] = kStartFileTime + 400LL * 24 * 36'000'000'000LL; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.currentTime, kStartFileTime); }, "npcscores"},
        {"time as text", [](Json& j) { j["currentTime"] = "133545456001234567"; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.currentTime, kStartFileTime); }, "npcscores"},
        {"flags not a list", [](Json& j) { j["listRewardRankingHasGet"] = 3; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.listRewardRankingHasGet, std::vector<bool>(3, false)); }, "myscore"},
        {"bad flag items", [](Json& j) { j["listRewardRankingHasGet"] = Json::parse(R"([1, "yes", null])"); },
         [](const LocalLBSave& d) { EXPECT_EQ(d.listRewardRankingHasGet, (std::vector<bool>{true, false, false})); },
         "myscore"},
        {"reward index below -1", [](Json& j) { j["indexRewardCurrent"] = -7; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.indexRewardCurrent, 0); }, "myscore"},
        {"reward index past the table", [](Json& j) { j["indexRewardCurrent"] = 3; },
         [](const LocalLBSave& d) { EXPECT_EQ(d.indexRewardCurrent, 0); }, "myscore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = valid;
        c.breakIt(j);
        LocalLeaderboard* b = Load(engine::DumpJson(j));
        ExpectWholeBoard(b);
        c.check(b->Data());
        EXPECT_EQ(b->GetData()[c.untouched], valid[c.untouched]);
        EXPECT_TRUE(b->DataChanged());
        EXPECT_TRUE(Log().Contains("locallb: repaired", engine::LogLevel::Warning));
        // Emptied so that the next case cannot pass on this case's warning.
        Log().Clear();
    }
}

TEST_F(LocalLeaderboardRecordTest, ValuesThatAreFineAsTheyAreStayAsStored) {
    const Json valid = ValidRecord();
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
    };
    // Unusual but legal values. -1 is a real reward index, and a time 1000 ticks of 100 ns ahead,
    // a tenth of a millisecond, is kept where 400 days ahead was replaced.
    const Case cases[] = {
        {"unknown fields", [](Json& j) { j["futureField"] = Json::parse(R"({"a":[1,2]})"); }},
        {"reward index -1 (nothing reached)", [](Json& j) { j["indexRewardCurrent"] = -1; }},
        {"longer flag list than the table", [](Json& j) { j["listRewardRankingHasGet"].push_back(true); }},
        {"a time from the future (the clock went back)", [](Json& j) { j["currentTime"] = kStartFileTime + 1000; }},
        {"integers written as floats", [](Json& j) { j["myscore"] = 50.0; }},
        {"flags written as numbers", [](Json& j) { j["listRewardRankingHasGet"] = Json::parse("[1,0,1]"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = valid;
        c.change(j);
        LocalLeaderboard* b = Load(engine::DumpJson(j));
        ExpectWholeBoard(b);
        EXPECT_FALSE(b->DataChanged());
        // The board does not carry unknown fields into what it saves, so the expected record drops
        // this one too.
        Json expected = j;
        expected.erase("futureField");
        // The expected record makes the same trip through LocalLBSave, which turns 50.0 into 50
        // and 1 into true, so the texts match when the values do, however they were written.
        EXPECT_EQ(engine::DumpJson(b->GetData()), engine::DumpJson(engine::ToJson([&] {
                      LocalLBSave s;
                      engine::FromJson(expected, s);
                      return s;
                  }())));
        EXPECT_FALSE(Log().Contains("repaired"));
    }
}

TEST_F(LocalLeaderboardRecordTest, AFewNamesInTheTableLeaveTheRestNameless) {
    // Ten names for 999 entries: each is used once, and the other entries get none instead of a
    // repeat.
    countries.records.resize(1);
    countries.records[0].NameList.resize(10);
    LocalLeaderboard* b = Load("");
    ExpectWholeBoard(b);
    int named = 0;
    for (const auto& row : b->RankingList()) named += row->name.empty() ? 0 : 1;
    EXPECT_EQ(named, 10);
    // Reloading the same record keeps it: nothing to repair with no names to spare.
    const std::string stored = engine::DumpJson(b->GetData());
    b = Load(stored);
    // Nameless entries must count as valid here; if they were repaired on load, the record would
    // be marked for writing at every start with no better result.
    EXPECT_FALSE(b->DataChanged());

    // Without the tables the board still has to build its 1000 rows. The record stores only
    // indexes into the country table, so the names come out empty.
    ConfigDataManager::configFlagCountry = nullptr;
    ConfigDataManager::configRewardRanking = nullptr;
    b = Load(stored);
    ASSERT_EQ(b->RankingList().size(), 1000u);
    EXPECT_TRUE(b->RankingList()[0]->name.empty());
}
