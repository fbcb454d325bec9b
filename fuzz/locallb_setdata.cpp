// The local leaderboard's load over any text: SetData (refusing text that is not a record, then
// loading the defaults) and OnAllDataLoaded never crash and always leave a whole board of 1000 rows
// with in-range values; an update over it works; and the record it writes back loads again
// unchanged, with nothing to repair.
#include "data/ConfigDataManager.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigRewardRanking.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "menus/LocalLeaderboard.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Env {
    ConfigFlagCountry countries;
    ConfigRewardRanking rewards;
};

void Setup() {
    static Env* env = [] {
        auto* e = new Env;
        engine::Debug::SetLevel(engine::LogLevel::Off);
        for (int c = 0; c < 3; ++c) {
            ConfigFlagCountryRecord r;
            r.Id = c;
            r.FlagName = "c" + std::to_string(c);
            r.Flag = SpriteHandle("flag" + std::to_string(c));
            for (int i = 0; i < 400; ++i) r.NameList.push_back("n" + std::to_string(i));
            e->countries.records.push_back(r);
        }
        for (int i = 0; i < 4; ++i) {
            RewardRankingRecord r;
            r.id = i;
            r.rankGetReward = (i + 1) * 10;
            e->rewards.records.push_back(r);
        }
        ConfigDataManager::configFlagCountry = &e->countries;
        ConfigDataManager::configRewardRanking = &e->rewards;
        return e;
    }();
    (void)env;
}

void Check(const LocalLeaderboard& b) {
    const LocalLBSave& d = b.Data();
    KivFramework::DateTime unused{};
    if (d.npcnames.size() != 999 || d.npcscores.size() != 999) std::abort();
    if (d.myrank < 0 || d.myrank > 999 || d.hightMyRank < 0 || d.hightMyRank > 999) std::abort();
    if (d.myscore < 0 || d.myscore > LocalLeaderboard::kMaxScore) std::abort();
    for (int s : d.npcscores)
        if (s < 0 || s > LocalLeaderboard::kMaxScore) std::abort();
    if (!LocalLeaderboard::FromFileTime(d.currentTime, unused)) std::abort();
    if (d.listRewardRankingHasGet.size() < 4) std::abort();
    if (b.RankingList().size() != 1000) std::abort();
    if (b.RankingList()[static_cast<size_t>(d.myrank)] != b.MyEntry()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    using namespace std::chrono;
    engine::Clock::SetUtcNow(KivFramework::DateTime(sys_days{2024y / March / 10} + 12h), false);

    LocalLeaderboard board;
    try {
        board.SetData(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const KivFramework::RecordLoadError&) {
        board.SetData("");  // what the save system gives when no copy loads
    }
    board.OnAllDataLoaded();
    Check(board);
    (void)board.IsGetRewardRanking(-1);
    (void)board.IsGetRewardRanking(1 << 30);

    engine::Clock::SetUtcNow(KivFramework::DateTime(sys_days{2024y / March / 11} + 12h), false);
    int lastRank = 0, currentRank = 0, lastScore = 0, currentScore = 0;
    board.AddMyScore(10);
    board.UpdateLeaderBoard(lastRank, currentRank, lastScore, currentScore);
    Check(board);
    if (currentRank != board.Data().myrank) std::abort();

    LocalLeaderboard again;
    again.SetData(engine::DumpJson(board.GetData()));
    again.OnAllDataLoaded();
    if (again.DataChanged() || !(again.Data() == board.Data())) std::abort();
    return 0;
}
