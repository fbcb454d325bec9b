/*
 * Exercises a ranking of 999 generated players plus the real one: how a board is generated or read
 * back, how it grows with the clock, how the player's row moves and how the record travels through
 * the save file. The fixture supplies the clock, the small country table and Load, which returns
 * the board for a stored text. Adding points changes the score at once, but the row moves and the
 * old and new ranks are reported only by UpdateLeaderBoard. Tests reset the DataChanged flag
 * before the step they examine, because loading or an earlier step can already have set it. Ranks
 * are zero-based positions in the list.
 */
#include "data/DataAssets.h"
#include "engine/os/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/SaveGameManager.h"
#include "tests/foundation/SaveFileDamage.h"
#include "tests/menus/LocalLeaderboardFixture.h"

#include <algorithm>
#include <set>

using namespace std::chrono_literals;
using KivFramework::SaveGameManager;

namespace {

// Collects the keys in the order the object iterates them, so comparing the result with a fixed
// list checks the order of the fields as well as their names.
std::vector<std::string> Keys(const engine::Json& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

}  // namespace

class LocalLeaderboardTest : public LocalLeaderboardFixture {};

TEST_F(LocalLeaderboardTest, FirstRunGeneratesTheBoardWithThePlayerLast) {
    LocalLeaderboard* b = Load("");
    const LocalLBSave& d = b->Data();
    ASSERT_EQ(d.npcnames.size(), 999u);
    ASSERT_EQ(d.npcscores.size(), 999u);
    // The set drops repeats and sorts: a size that is still 999 proves the indices distinct, and
    // its first and last elements are the smallest and largest, so two comparisons bound them all.
    std::set<int> names(d.npcnames.begin(), d.npcnames.end());
    EXPECT_EQ(names.size(), 999u);  // distinct
    EXPECT_GE(*names.begin(), 0);
    EXPECT_LT(*names.rbegin(), kTotalNames);
    EXPECT_TRUE(std::all_of(d.npcscores.begin(), d.npcscores.end(), [](int s) { return s >= 1 && s <= 231; }));
    EXPECT_EQ(d.myscore, 0);
    // Rank 999 is the last of 1000 zero-based rows, which fits a score of 0 below generated scores
    // that start at 1.
    EXPECT_EQ(d.myrank, 999);
    EXPECT_EQ(d.hightMyRank, 999);
    EXPECT_EQ(d.currentTime, kStartFileTime);
    EXPECT_EQ(d.indexRewardCurrent, 0);
    EXPECT_EQ(d.listRewardRankingHasGet, std::vector<bool>(3, false));
    // A freshly generated board exists only in memory, so it has to be marked for writing.
    EXPECT_TRUE(b->DataChanged());

    const auto& list = b->RankingList();
    ASSERT_EQ(list.size(), 1000u);
    // Compares the entries themselves and not their contents: MyEntry must be the very row held by
    // the list, or later score changes would miss the ranking.
    EXPECT_EQ(list.back(), b->MyEntry());
    EXPECT_EQ(list.back()->name, "");
    EXPECT_EQ(list.back()->flag.name, "Flag_US");  // the headless device's locale
    // The comparison is a strict greater-than, so neighbours with equal scores still count as
    // sorted. The player's row at the end is left out of the range.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end() - 1, [](auto& x, auto& y) { return x->score > y->score; }));
    EXPECT_TRUE(std::all_of(list.begin(), list.end() - 1, [](auto& r) { return r->name.rfind('N', 0) == 0 && r->flag; }));

    // The expected order is not alphabetical, so this also fails if the fields are written in a
    // different sequence.
    EXPECT_EQ(Keys(b->GetData()), (std::vector<std::string>{"npcnames", "npcscores", "myscore", "myrank", "currentTime",
                                                            "hightMyRank", "listRewardRankingHasGet",
                                                            "indexRewardCurrent"}));
    // The time must be written as an integer. At this size neighbouring doubles are 16 apart, so a
    // detour through floating point would change the last digits.
    EXPECT_NE(engine::DumpJson(b->GetData()).find("\"currentTime\":133545456001234567"), std::string::npos);
}

TEST_F(LocalLeaderboardTest, RowsTakeTheNamesAndFlagsOfTheirIndexAcrossCountries) {
    engine::Json j = ValidRecord();
    j["npcnames"][0] = 0;
    // An index is split by kNamesPerCountry: the quotient picks the country and the remainder the
    // name in it. This one gives country 1, name 5, hence "N1_5"; the next gives country 2, name
    // 399.
    j["npcnames"][1] = kNamesPerCountry + 5;      // second country
    j["npcnames"][2] = 2 * kNamesPerCountry + 399;  // last name of the last country
    LocalLeaderboard* b = Load(engine::DumpJson(j));
    // Generated players 0 to 949 hold 1000 down to 51, so row 950 is the first place a score of 50
    // can take.
    const auto& list = b->RankingList();  // scores 1000 - k: generated player k is row k (player at 950)
    EXPECT_EQ(list[0]->name, "N0_0");
    EXPECT_EQ(list[0]->flag.name, "Flag_US");
    EXPECT_EQ(list[1]->name, "N1_5");
    EXPECT_EQ(list[1]->flag.name, "Flag_vn");
    EXPECT_EQ(list[2]->name, "N2_399");
    EXPECT_EQ(list[950], b->MyEntry());
    EXPECT_EQ(list[950]->score, 50);
}

TEST_F(LocalLeaderboardTest, ThePlayersFlagIsTheDeviceCountrysIgnoringCase) {
    const std::pair<const char*, const char*> cases[] = {{"VN", "Flag_vn"}, {"us", "Flag_US"}, {"de", "Flag_None"},
                                                         {"", "Flag_None"}};
    for (const auto& [code, flag] : cases) {
        // The country is set before Load because the player's entry gets its flag while the board
        // is built. "VN" finds "Flag_vn" and "us" finds "Flag_US", so letter case is ignored
        // whichever side is in capitals; a country outside the table gets "Flag_None".
        engine::Platform::Facts().localeCountry = code;
        EXPECT_EQ(Load("")->MyEntry()->flag.name, flag) << code;
    }
}

TEST_F(LocalLeaderboardTest, FileTimesAreExactTicksSince1601) {
    using namespace std::chrono;
    struct Case {
        DateTime time;
        int64_t fileTime;
    };
    // A file time counts 100 ns ticks from the start of 1601. For 1 January 2024 that is
    // 1,704,067,200 s since 1970 plus 11,644,473,600 s from 1601 to 1970, times 10,000,000 ticks,
    // or 133485408000000000. The second and third DateTime built from ticks sit on the two ends of
    // the accepted range.
    const Case cases[] = {
        {DateTime{}, LocalLeaderboard::kFileTimeEpochOffset},
        {DateTime(sys_days{2024y / January / 1}), 133485408000000000LL},
        {DateTime(KivFramework::Ticks(1 - LocalLeaderboard::kFileTimeEpochOffset)), 1},
        {DateTime(KivFramework::Ticks(LocalLeaderboard::kMaxFileTime - LocalLeaderboard::kFileTimeEpochOffset)), LocalLeaderboard::kMaxFileTime},
        {Start(), kStartFileTime},
        {KivFramework::ToDateTime(sys_days{2024y / January / 1} + 99ns), 133485408000000000LL},  // under one tick
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalLeaderboard::ToFileTime(c.time), c.fileTime);
        // The way back is checked by converting again, not by comparing with c.time, because the
        // 99 ns case has lost its part below one tick.
        DateTime back{};
        ASSERT_TRUE(LocalLeaderboard::FromFileTime(c.fileTime, back));
        EXPECT_EQ(LocalLeaderboard::ToFileTime(back), c.fileTime);
    }
    DateTime unused{};
    // The accepted values run from 1 to kMaxFileTime, so zero, negatives and the first value past
    // the top are refused through the return value.
    for (int64_t bad : {int64_t{0}, int64_t{-1}, INT64_MIN, INT64_MAX, LocalLeaderboard::kMaxFileTime + 1})
        EXPECT_FALSE(LocalLeaderboard::FromFileTime(bad, unused)) << bad;
}

TEST_F(LocalLeaderboardTest, GeneratedPlayersGrowInWholeStepsOfFiveHours) {
    struct Case {
        const char* name;
        std::chrono::minutes elapsed;
        int steps;  // 0: no growth
    };
    // Steps are the elapsed time divided by 5 hours, rounded down: 12 h gives 2 and 168 h gives 33
    // (33.6). A clock that went back counts as no growth.
    const Case cases[] = {
        {"4 h 59 min", 4h + 59min, 0}, {"5 h", 5h, 1},    {"12 h", 12h, 2},
        {"a week", 168h, 33},          {"clock went back", -3h, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case moved the clock, so it is put back before loading; otherwise the new
        // board would be stamped with the wrong starting time.
        SetNow(Start());
        LocalLeaderboard* b = Load("");
        // A copy is needed here, since UpdateLeaderBoard changes the stored scores in place.
        const std::vector<int> before = b->Data().npcscores;
        b->SetDataChanged(false);

        SetNow(Start() + c.elapsed);
        int lastRank = 0, currentRank = 0, lastScore = 0, currentScore = 0;
        b->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
        const auto& after = b->Data().npcscores;
        if (c.steps == 0) {
            EXPECT_EQ(after, before);
            // With no whole step the old time stays, so a short wait still counts towards the next
            // step instead of being lost at each update.
            EXPECT_EQ(b->Data().currentTime, kStartFileTime);
            EXPECT_FALSE(b->DataChanged());
        } else {
            // Each step adds 1 to 30 points per player, so the week's 33 steps add 33 to 990.
            // Matching by index works only because npcscores keeps its order while the ranking
            // list is sorted separately.
            for (size_t k = 0; k < after.size(); ++k) {
                EXPECT_GE(after[k] - before[k], c.steps);
                EXPECT_LE(after[k] - before[k], 30 * c.steps);
            }
            // The part beyond the last whole step is dropped: the saved time is now.
            EXPECT_EQ(b->Data().currentTime, LocalLeaderboard::ToFileTime(Start() + c.elapsed));
            EXPECT_TRUE(b->DataChanged());
            const auto& list = b->RankingList();
            EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](auto& x, auto& y) { return x->score > y->score; }));
        }
        // The player still has 0 points and the generated scores only go up, so the rank stays
        // last in each case.
        EXPECT_EQ(lastRank, 999);
        EXPECT_EQ(currentRank, 999);
    }
}

TEST_F(LocalLeaderboardTest, NewPointsMoveThePlayerBelowEveryEqualScore) {
    engine::Json j = ValidRecord();
    // Ten players get 40 and the other 989 get 10, so a player with 30 starts at rank 10, right
    // behind the ten.
    for (int k = 0; k < 999; ++k) j["npcscores"][k] = k < 10 ? 40 : 10;
    j["myscore"] = 30;
    j["myrank"] = 10;
    LocalLeaderboard* b = Load(engine::DumpJson(j));
    b->SetDataChanged(false);
    b->AddMyScore(10);
    EXPECT_TRUE(b->DataChanged());
    EXPECT_EQ(b->Data().myscore, 40);

    int lastRank = 0, currentRank = 0, lastScore = 0, currentScore = 0;
    b->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
    // The values before the change are reported although AddMyScore already raised the score, so
    // the board remembers what it last reported until the next update.
    EXPECT_EQ(lastRank, 10);
    EXPECT_EQ(lastScore, 30);
    EXPECT_EQ(currentScore, 40);
    EXPECT_EQ(currentRank, 10);  // after the ten players that also have 40
    EXPECT_EQ(b->RankingList()[10], b->MyEntry());
    EXPECT_EQ(b->RankingList()[9]->score, 40);
    EXPECT_EQ(b->Data().myrank, 10);

    // One point more makes 41, which beats the ten scores of 40 and moves the player from rank 10
    // to 0.
    b->AddMyScore(1);
    b->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
    EXPECT_EQ(lastRank, 10);
    EXPECT_EQ(currentRank, 0);
    EXPECT_EQ(b->RankingList()[0], b->MyEntry());

    // Nothing new and no 5 hours: the same report, nothing to write.
    b->SetDataChanged(false);
    // The first pass shows that the last jump is not reported again: old and new values are now
    // equal. The second shows that repeating the call changes nothing.
    for (int i = 0; i < 2; ++i) {
        b->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
        EXPECT_EQ(lastRank, 0);
        EXPECT_EQ(currentRank, 0);
        EXPECT_EQ(lastScore, 41);
        EXPECT_EQ(currentScore, 41);
    }
    EXPECT_FALSE(b->DataChanged());
}

TEST_F(LocalLeaderboardTest, SettersMarkTheRecordAndScoresSaturate) {
    LocalLeaderboard* b = Load(engine::DumpJson(ValidRecord()));
    struct Case {
        const char* name;
        std::function<void()> op;
        std::function<bool()> effect;
    };
    // The cases share one board and run in order, so their effects add up: the stored 50 stays 50
    // after adding 0 and becomes 70 after adding 20. Setting position 5 extends the three stored
    // flags to six.
    const Case cases[] = {
        {"AddMyScore(0)", [&] { b->AddMyScore(0); }, [&] { return b->Data().myscore == 50; }},
        {"AddMyScore(20)", [&] { b->AddMyScore(20); }, [&] { return b->Data().myscore == 70; }},
        {"SetHightMyRank", [&] { b->SetHightMyRank(12); }, [&] { return b->HightMyRank() == 12; }},
        {"SetHightMyRank clamps", [&] { b->SetHightMyRank(-4); }, [&] { return b->HightMyRank() == 0; }},
        {"SetIndexRewardCurrent", [&] { b->SetIndexRewardCurrent(1); }, [&] { return b->IndexRewardCurrent() == 1; }},
        {"SetRewardRanking", [&] { b->SetRewardRanking(1, true); }, [&] { return b->IsGetRewardRanking(1); }},
        {"SetRewardRanking grows", [&] { b->SetRewardRanking(5, true); },
         [&] { return b->IsGetRewardRanking(5) && b->Data().listRewardRankingHasGet.size() == 6; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each operation, so the flag seen afterwards comes from this setter alone.
        // Even adding 0 points sets it.
        b->SetDataChanged(false);
        c.op();
        EXPECT_TRUE(c.effect());
        EXPECT_TRUE(b->DataChanged());
    }
    // Reading a position outside the list answers false. The log count of 2 below comes from the
    // two refused writes, so these reads do not log that message.
    EXPECT_FALSE(b->IsGetRewardRanking(-1));
    EXPECT_FALSE(b->IsGetRewardRanking(100));
    b->SetDataChanged(false);
    b->SetRewardRanking(-1, true);
    b->SetRewardRanking(LocalLeaderboard::kMaxRewardFlags, true);
    EXPECT_FALSE(b->DataChanged());
    EXPECT_EQ(Log().Count("no ranking reward at position"), 2u);

    // Two additions of 2,000,000,000 would pass the 32-bit limit of 2,147,483,647, so the sum has
    // to stop at kMaxScore instead of wrapping to a negative score.
    b->AddMyScore(2'000'000'000);
    b->AddMyScore(2'000'000'000);
    EXPECT_EQ(b->Data().myscore, LocalLeaderboard::kMaxScore);
}

TEST_F(LocalLeaderboardTest, RewardFlagsFollowTheTableAndOnlyGrow) {
    engine::Json j = ValidRecord();  // flags {true, false, true}
    j["indexRewardCurrent"] = 0;      // inside any of the tables below
    const std::string stored = engine::DumpJson(j);
    SetRewardCount(5);
    LocalLeaderboard* b = Load(stored);
    // Five rewards against three stored flags: the stored ones keep their positions and two false
    // ones are appended, which changes the record.
    EXPECT_EQ(b->Data().listRewardRankingHasGet, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_TRUE(b->DataChanged());

    SetRewardCount(1);
    b = Load(stored);
    // A table shorter than the stored list does not cut it, so rewards already taken stay known if
    // the table grows again.
    EXPECT_EQ(b->Data().listRewardRankingHasGet, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(b->DataChanged());  // a whole, valid record needs no write

    // The table's own look-up skips the taken positions.
    SetRewardCount(3);
    b = Load(stored);
    // With three rewards and flags {true, false, true} only position 1 is still open.
    const auto open = rewards.GetListRewardRanking(1000, 0);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->id, 1);
}

TEST_F(LocalLeaderboardTest, TheRecordSurvivesTheSaveFileIntoAFreshEngine) {
    engine::PlayerPrefs::SetString("didu", "device-key");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    LocalLeaderboard* b = LocalLeaderboard::I();
    b->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    ASSERT_EQ(b->RankingList().size(), 1000u);
    b->AddMyScore(20);
    int lastRank = 0, currentRank = 0, lastScore = 0, currentScore = 0;
    b->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
    b->SetHightMyRank(currentRank);
    b->SetRewardRanking(2, true);
    b->SetIndexRewardCurrent(2);
    const engine::Json before = b->GetData();
    std::vector<std::string> order;
    // The record holds name indices, not names, so the rows are kept as text to compare what is
    // rebuilt from it. This also catches players with equal scores changing places.
    for (const auto& row : b->RankingList()) order.push_back(row->name + ":" + std::to_string(row->score));
    ASSERT_TRUE(SaveGameManager::I()->Save(true, false, true));
    // A successful save clears the mark, otherwise the same data would be written again.
    EXPECT_FALSE(b->DataChanged());

    Restart();
    // The clock returns to the starting time, so no growth step can fall due and alter the scores.
    SetNow(Start());
    LocalLeaderboard* again = LocalLeaderboard::I();
    again->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    EXPECT_EQ(again->GetData(), before);
    EXPECT_FALSE(again->DataChanged());
    EXPECT_EQ(again->Data().myrank, currentRank);
    ASSERT_EQ(again->RankingList().size(), 1000u);
    EXPECT_EQ(again->RankingList()[static_cast<size_t>(currentRank)], again->MyEntry());
    EXPECT_EQ(again->MyEntry()->score, 20);
    std::vector<std::string> orderAgain;
    for (const auto& row : again->RankingList()) orderAgain.push_back(row->name + ":" + std::to_string(row->score));
    EXPECT_EQ(orderAgain, order);
    EXPECT_TRUE(again->IsGetRewardRanking(2));
}

// A stored record that is not JSON at all gets the backup file's copy instead of a new board.
TEST_F(LocalLeaderboardTest, AnUnreadableStoredRecordLoadsTheBackupsCopy) {
    engine::PlayerPrefs::SetString("didu", "device-key");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    LocalLeaderboard* b = LocalLeaderboard::I();
    b->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    b->AddMyScore(40);
    b->SetRewardRanking(1, true);
    const engine::Json before = b->GetData();
    ASSERT_TRUE(SaveGameManager::I()->Save(true, false, true));
    // The replacement text breaks off inside an array and cannot be parsed. It also says 40
    // points, so it is the whole-record comparison and reward flag 1 below that show the data came
    // from the backup.
    fctest::DamageSavedRecord(LocalLeaderboard::kSaveName, R"({"myscore":40,"npcnames":[1,2,)");

    engine::Engine::Reset();
    SetNow(Start());
    LocalLeaderboard* again = LocalLeaderboard::I();
    again->RegisterSaveData();
    SaveGameManager::I()->Load(true, false, true);
    EXPECT_EQ(again->GetData(), before);
    EXPECT_EQ(again->Data().myscore, 40);
    EXPECT_TRUE(again->IsGetRewardRanking(1));
    EXPECT_TRUE(Log().Contains("\"locallb\" could not be loaded", engine::LogLevel::Error));
}

TEST_F(LocalLeaderboardTest, AnUpdateBeforeAnyLoadStartsFromAWholeBoard) {
    LocalLeaderboard* b = LocalLeaderboard::I();
    int lastRank = 0, currentRank = 0, lastScore = 0, currentScore = 0;
    // Neither RegisterSaveData nor Load has run, so the update itself has to create the board
    // before it can rank anyone.
    b->UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
    EXPECT_EQ(b->RankingList().size(), 1000u);
    EXPECT_EQ(currentRank, 999);
    EXPECT_EQ(b->Data().currentTime, kStartFileTime);
}

TEST_F(LocalLeaderboardTest, OverThePackagedCountriesEveryGeneratedPlayerHasADistinctNameAndAFlag) {
    DataAssets::RegisterLoaders();
    // Replaces the country table before Load, because the rows take their names and flags from it
    // while the board is built.
    ConfigDataManager::configFlagCountry = DataAssets::Load<ConfigFlagCountry>("DataTable/ConfigFlagCountry");
    ASSERT_NE(ConfigDataManager::configFlagCountry, nullptr);
    // Distinct indices can be drawn only if the table has at least as many names as there are
    // generated players.
    ASSERT_GE(ConfigDataManager::configFlagCountry->TotalNames(), LocalLeaderboard::NPC_NUM);
    LocalLeaderboard* b = Load("");
    ASSERT_EQ(b->RankingList().size(), 1000u);
    std::set<std::string> names;
    size_t nameless = 0, flagless = 0;
    for (const auto& row : b->RankingList()) {
        if (row == b->MyEntry()) continue;
        // Adding a bool counts 0 or 1, so one pass gives the totals and a failure shows how many
        // rows are affected.
        nameless += row->name.empty();
        flagless += !row->flag.IsSet();
        names.insert(row->name);
    }
    EXPECT_EQ(nameless, 0u);
    EXPECT_EQ(flagless, 0u);
    // Distinct indices alone would not be enough: a name listed twice in the table could make this
    // set smaller.
    EXPECT_EQ(names.size(), static_cast<size_t>(LocalLeaderboard::NPC_NUM));
}
