#pragma once
// The offline leaderboard: 999 generated players and the player, kept as the saved record "locallb".
// Generated players draw their names and flags from the country table and gain points with the
// passing of time, in whole steps of 5 hours whether or not the app ran; the player gains points by
// story wins. The board also keeps the taken flags of the ranking rewards.
//
// The stored record is untrusted: a value that is missing, of the wrong type or out of range is
// replaced by its default at load (and the record marked changed so the repair is written); the
// other values are kept. Text that is not a JSON object is refused (RecordLoadError, the record
// left as it was), so the save system can offer the backup's copy.
// Main thread only.
#include "foundation/ISaveData.h"
#include "foundation/Singleton.h"
#include "foundation/Utility.h"
#include "menus/LeaderboardRankingData.h"
#include "menus/LocalLBSave.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LocalLeaderboard : public KivFramework::Singleton<LocalLeaderboard>, public KivFramework::ISaveData {
public:
    static constexpr int LB_NUM = 1000;  // rows of the board
    static constexpr int NPC_NUM = 999;  // generated players
    static constexpr const char* kSaveName = "locallb";

    // Hours per growth step, and the score of a first-run generated player.
    static constexpr double kGrowthStepHours = 5.0;
    static constexpr int kFirstScoreMin = 1;
    static constexpr int kFirstScoreMax = 231;
    // Scores saturate here so neither growth nor a tampered file can overflow them.
    static constexpr int kMaxScore = 1'000'000'000;
    // More growth steps than the clock's whole range holds; an absence is never worth more.
    static constexpr int64_t kMaxGrowthSteps = 1'100'000;
    // A stored growth time further ahead than this is not believed.
    static constexpr int64_t kMaxFutureHours = 366 * 24;
    // A reward flag index beyond this is refused (the table has a handful of records).
    static constexpr int kMaxRewardFlags = 4096;

    // 100-ns ticks from 1601-01-01 to 1970-01-01, and per hour.
    static constexpr int64_t kFileTimeEpochOffset = 116444736000000000LL;
    // 9999-12-31 23:59:59.9999999, the last representable date.
    static constexpr int64_t kMaxFileTime = 2650467743999999999LL;
    static constexpr int64_t kFileTimeTicksPerHour = 36'000'000'000LL;

    using Row = std::shared_ptr<LeaderboardRankingData>;

    LocalLeaderboard() = default;

    // ---- Save contract ----
    engine::Json GetData() override;
    void SetData(const std::string& data) override;
    void OnAllDataLoaded() override;
    void RegisterSaveData() override;
    bool DataChanged() const override { return mDataChanged; }
    void SetDataChanged(bool value) override { mDataChanged = value; }

    // ---- Scores and ranks ----
    // Adds to the player's score (saturating at 0 and kMaxScore) and marks the record changed;
    // adding 0 only marks it.
    void AddMyScore(int score);
    // Grows the generated players' scores when 5 hours or more have passed, places the player and
    // reports the move. Ranks are 0-based.
    void UpdateLeaderBoard(int& lastRank, int& currentRank, int& lastScore, int& currentScore);

    int HightMyRank() const { return mData.hightMyRank; }
    void SetHightMyRank(int rank);

    // Whether the ranking reward at that position of the ranking-reward table has been taken; false
    // for a position without a flag.
    bool IsGetRewardRanking(int index) const;
    // Sets the flag at that position (the list grows to reach it); a negative or absurd position is
    // refused with a warning. Marks the record changed.
    void SetRewardRanking(int index, bool value);

    int IndexRewardCurrent() const { return mData.indexRewardCurrent; }
    void SetIndexRewardCurrent(int index);

    // The board, best first; built when every record has loaded.
    const std::vector<Row>& RankingList() const { return mRankingList; }
    // The player's own row, or null before the board is built.
    Row MyEntry() const;
    const LocalLBSave& Data() const { return mData; }

    // ---- UTC file time ----
    // Whole 100-ns ticks since 1601-01-01 UTC (rounded down).
    static int64_t ToFileTime(KivFramework::DateTime time);
    // False for a file time that is not positive or that the clock cannot represent.
    static bool FromFileTime(int64_t fileTime, KivFramework::DateTime& out);

private:
    void BuildFirstData();
    // Replaces what is broken in a stored record by its default; true when anything was replaced.
    bool Repair(const engine::Json& stored);
    void PadRewardFlags();
    void BuildList();
    // The generated players' rows from the saved arrays, in generated-player order (the player's
    // row is kept aside in the mapping).
    void MakeGeneratedRows();
    // Puts the player's row in at "myrank".
    void InsertMe(Row me);
    // Returns whether it ran.
    bool GrowScores();
    void SortList();
    int PositionOfMe() const;

    static std::vector<int> ShuffledNameIndexes();
    static int RandomFirstScore();

    LocalLBSave mData;
    std::vector<Row> mRankingList;
    std::map<int, Row> rankMapping;  // k = generated player k, -1 = the player
    bool mDataChanged = false;
};
