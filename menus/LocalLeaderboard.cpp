#include "menus/LocalLeaderboard.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigRewardRanking.h"
#include "data/TableHooks.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "foundation/GameHelper.h"
#include "foundation/SaveGameManager.h"
#include "state/GlobalInfo.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>

using KivFramework::DateTime;
using engine::Json;

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// A stored record is a few kilobytes; anything far larger is not ours.
constexpr size_t kMaxRecordBytes = 1u << 20;

const Json* Member(const Json& object, const std::string& key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <typename I>
bool ReadInt(const Json* value, I& out) {
    if (!value) return false;
    I tmp{};
    if (!engine::JsonCodec<I>::Fits(*value, tmp)) return false;
    out = tmp;
    return true;
}

bool ReadBool(const Json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    long long n = 0;
    if (ReadInt(&value, n)) {
        out = n != 0;
        return true;
    }
    return false;
}

// Integers of an array; an item that is not one becomes `bad`. nullopt when it is not an array.
std::optional<std::vector<int>> ReadIntArray(const Json* value, int bad) {
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(value->size());
    for (const Json& item : *value) {
        int n = bad;
        if (!ReadInt(&item, n)) n = bad;
        out.push_back(n);
    }
    return out;
}

// Flags of an array; an item that is not one reads as false. nullopt when it is not an array.
std::optional<std::vector<bool>> ReadBoolArray(const Json* value, bool& anyBad) {
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<bool> out;
    out.reserve(value->size());
    for (const Json& item : *value) {
        bool b = false;
        if (!ReadBool(item, b)) {
            b = false;
            anyBad = true;
        }
        out.push_back(b);
    }
    return out;
}

int TotalNames() {
    const ConfigFlagCountry* table = ConfigDataManager::configFlagCountry;
    return table ? table->TotalNames() : 0;
}

int RewardRankingCount() {
    const ConfigRewardRanking* table = ConfigDataManager::configRewardRanking;
    return table ? static_cast<int>(table->records.size()) : 0;
}

int ClampRank(int rank) { return std::clamp(rank, 0, LocalLeaderboard::NPC_NUM); }

int ClampScore(int64_t score) {
    return static_cast<int>(std::clamp<int64_t>(score, 0, LocalLeaderboard::kMaxScore));
}

}  // namespace

// ---- UTC file time ----

int64_t LocalLeaderboard::ToFileTime(DateTime time) {
    return std::chrono::floor<Ticks>(time.time_since_epoch()).count() + kFileTimeEpochOffset;
}

bool LocalLeaderboard::FromFileTime(int64_t fileTime, DateTime& out) {
    if (fileTime <= 0 || fileTime > kMaxFileTime) return false;
    out = DateTime(Ticks(fileTime - kFileTimeEpochOffset));
    return true;
}

// ---- Save contract ----

engine::Json LocalLeaderboard::GetData() { return engine::ToJson(mData); }

void LocalLeaderboard::RegisterSaveData() {
    KivFramework::SaveGameManager::I()->RegisterMandatoryData(kSaveName, this);
}

void LocalLeaderboard::SetData(const std::string& data) {
    std::optional<engine::Json> parsed;
    if (!data.empty()) {
        parsed = engine::ParseJson(data, kMaxRecordBytes);
        if (!parsed || !parsed->is_object())
            throw KivFramework::RecordLoadError("locallb: the stored record is not a JSON object");
    }
    mRankingList.clear();
    rankMapping.clear();
    mDataChanged = false;  // as stored, until something needs repair
    if (!parsed) BuildFirstData();
    else if (Repair(*parsed)) mDataChanged = true;
    PadRewardFlags();
}

void LocalLeaderboard::OnAllDataLoaded() {
    // A board whose record never came (not registered in time) still starts from a whole record.
    if (static_cast<int>(mData.npcnames.size()) != NPC_NUM || static_cast<int>(mData.npcscores.size()) != NPC_NUM) {
        BuildFirstData();
        PadRewardFlags();
    }
    BuildList();
}

// ---- First data and repair ----

std::vector<int> LocalLeaderboard::ShuffledNameIndexes() {
    const int total = std::max(0, TotalNames());
    std::vector<int> all(static_cast<size_t>(total));
    std::iota(all.begin(), all.end(), 0);
    GameHelper::Shuffle(all);
    std::vector<int> out(static_cast<size_t>(NPC_NUM));
    // With fewer names than players, the rest keep an index past the names: no name, no flag.
    for (int k = 0; k < NPC_NUM; ++k) out[static_cast<size_t>(k)] = k < total ? all[static_cast<size_t>(k)] : k;
    return out;
}

int LocalLeaderboard::RandomFirstScore() { return engine::Random::Range(kFirstScoreMin, kFirstScoreMax + 1); }

void LocalLeaderboard::BuildFirstData() {
    std::vector<bool> flags = std::move(mData.listRewardRankingHasGet);
    mData = LocalLBSave{};
    mData.listRewardRankingHasGet = std::move(flags);
    mData.npcnames = ShuffledNameIndexes();
    mData.npcscores.resize(static_cast<size_t>(NPC_NUM));
    for (int& s : mData.npcscores) s = RandomFirstScore();
    mData.myscore = 0;
    mData.myrank = NPC_NUM;
    mData.hightMyRank = NPC_NUM;
    mData.currentTime = ToFileTime(KivFramework::Utility::GetCurrentTime());
    mData.indexRewardCurrent = 0;
    mDataChanged = true;
}

bool LocalLeaderboard::Repair(const engine::Json& stored) {
    std::vector<std::string> repaired;
    mData = LocalLBSave{};

    // Name indexes: a list of the wrong length is drawn afresh; an index that is not a number or
    // lies outside the names takes an unused name while there is one (else it shows no name).
    if (auto names = ReadIntArray(Member(stored, "npcnames"), -1); names && static_cast<int>(names->size()) == NPC_NUM) {
        mData.npcnames = std::move(*names);
        const int total = TotalNames();
        std::vector<bool> used(static_cast<size_t>(std::max(0, total)), false);
        std::vector<size_t> bad;
        for (size_t k = 0; k < mData.npcnames.size(); ++k) {
            const int n = mData.npcnames[k];
            if (n >= 0 && n < total) used[static_cast<size_t>(n)] = true;
            else bad.push_back(k);
        }
        std::vector<int> pool;
        for (int n = 0; n < total && !bad.empty(); ++n)
            if (!used[static_cast<size_t>(n)]) pool.push_back(n);
        GameHelper::Shuffle(pool);
        for (size_t i = 0; i < bad.size() && i < pool.size(); ++i) mData.npcnames[bad[i]] = pool[i];
        if (!bad.empty() && !pool.empty()) repaired.push_back("npcnames");
    } else {
        mData.npcnames = ShuffledNameIndexes();
        repaired.push_back("npcnames");
    }

    if (auto scores = ReadIntArray(Member(stored, "npcscores"), -1);
        scores && static_cast<int>(scores->size()) == NPC_NUM) {
        mData.npcscores = std::move(*scores);
        bool fixed = false;
        for (int& s : mData.npcscores) {
            if (s < 0) {
                s = RandomFirstScore();
                fixed = true;
            } else if (s > kMaxScore) {
                s = kMaxScore;
                fixed = true;
            }
        }
        if (fixed) repaired.push_back("npcscores");
    } else {
        mData.npcscores.resize(static_cast<size_t>(NPC_NUM));
        for (int& s : mData.npcscores) s = RandomFirstScore();
        repaired.push_back("npcscores");
    }

    // A number of the right kind but out of range is clamped; anything else takes the default.
    auto readClamped = [&](const char* key, int& out, int lo, int hi, int fallback) {
        int64_t v = 0;
        if (!ReadInt(Member(stored, key), v)) {
            out = fallback;
            repaired.push_back(key);
            return;
        }
        out = static_cast<int>(std::clamp<int64_t>(v, lo, hi));
        if (out != v) repaired.push_back(key);
    };
    readClamped("myscore", mData.myscore, 0, kMaxScore, 0);
    readClamped("myrank", mData.myrank, 0, NPC_NUM, NPC_NUM);
    readClamped("hightMyRank", mData.hightMyRank, 0, NPC_NUM, NPC_NUM);

    // A time of 0 or one the clock cannot hold would count an absurd number of growth steps; one
    // more than a year ahead would stop all growth until then. A clock that went back a little
    // keeps its time (no growth until it catches up).
    int64_t time = 0;
    DateTime unused{};
    const int64_t now = ToFileTime(KivFramework::Utility::GetCurrentTime());
    if (ReadInt(Member(stored, "currentTime"), time) && FromFileTime(time, unused) &&
        time - now <= kMaxFutureHours * kFileTimeTicksPerHour) {
        mData.currentTime = time;
    } else {
        mData.currentTime = now;
        repaired.push_back("currentTime");
    }

    bool badFlag = false;
    if (const Json* flags = Member(stored, "listRewardRankingHasGet")) {
        if (auto list = ReadBoolArray(flags, badFlag)) mData.listRewardRankingHasGet = std::move(*list);
        else badFlag = true;
    }
    if (badFlag) repaired.push_back("listRewardRankingHasGet");

    int64_t index = 0;
    const int count = RewardRankingCount();
    const bool hasTable = ConfigDataManager::configRewardRanking != nullptr;
    if (ReadInt(Member(stored, "indexRewardCurrent"), index) && index >= -1 &&
        (index <= 0 || !hasTable || index < count)) {
        mData.indexRewardCurrent = static_cast<int>(index);
    } else {
        mData.indexRewardCurrent = 0;
        repaired.push_back("indexRewardCurrent");
    }

    if (repaired.empty()) return false;
    std::string text = "locallb: repaired";
    for (const auto& r : repaired) text += " " + r;
    engine::Debug::LogWarning(text);
    return true;
}

void LocalLeaderboard::PadRewardFlags() {
    const size_t count = static_cast<size_t>(std::max(0, RewardRankingCount()));
    if (mData.listRewardRankingHasGet.size() < count) {
        mData.listRewardRankingHasGet.resize(count, false);
        mDataChanged = true;
    }
}

// ---- The board ----

void LocalLeaderboard::MakeGeneratedRows() {
    const ConfigFlagCountry* table = ConfigDataManager::configFlagCountry;
    Row me = MyEntry();
    mRankingList.clear();
    rankMapping.clear();
    mRankingList.reserve(static_cast<size_t>(LB_NUM));
    const size_t n = std::min(mData.npcnames.size(), mData.npcscores.size());
    for (size_t k = 0; k < n; ++k) {
        std::string name;
        SpriteHandle flag = table ? table->GetIndexFlagName(mData.npcnames[k], name) : SpriteHandle{};
        auto row = std::make_shared<LeaderboardRankingData>(std::move(name), std::move(flag), mData.npcscores[k]);
        rankMapping[static_cast<int>(k)] = row;
        mRankingList.push_back(std::move(row));
    }
    if (me) rankMapping[-1] = me;
}

void LocalLeaderboard::InsertMe(Row me) {
    rankMapping[-1] = me;
    const int at = std::clamp(mData.myrank, 0, static_cast<int>(mRankingList.size()));
    mRankingList.insert(mRankingList.begin() + at, std::move(me));
}

void LocalLeaderboard::BuildList() {
    rankMapping.clear();
    MakeGeneratedRows();
    SortList();
    InsertMe(std::make_shared<LeaderboardRankingData>(std::string(), GlobalInfo::GetCountryFlag(), mData.myscore));
}

LocalLeaderboard::Row LocalLeaderboard::MyEntry() const {
    auto it = rankMapping.find(-1);
    return it == rankMapping.end() ? nullptr : it->second;
}

void LocalLeaderboard::SortList() {
    std::stable_sort(mRankingList.begin(), mRankingList.end(),
                     [](const Row& a, const Row& b) { return a->score > b->score; });
}

int LocalLeaderboard::PositionOfMe() const {
    Row me = MyEntry();
    auto it = std::find(mRankingList.begin(), mRankingList.end(), me);
    return static_cast<int>(it - mRankingList.begin());
}

bool LocalLeaderboard::GrowScores() {
    const int64_t now = ToFileTime(KivFramework::Utility::GetCurrentTime());
    DateTime saved{};
    if (!FromFileTime(mData.currentTime, saved)) {
        // Only reachable through a record set outside SetData; count from now on.
        mData.currentTime = now;
        mDataChanged = true;
        return false;
    }
    const int64_t elapsed = now - mData.currentTime;  // both inside the clock's range: no overflow
    constexpr int64_t kStep = static_cast<int64_t>(kGrowthStepHours) * kFileTimeTicksPerHour;
    if (elapsed < kStep) return false;  // also when the clock went back
    const int k = static_cast<int>(std::min(elapsed / kStep, kMaxGrowthSteps));
    for (int& score : mData.npcscores)
        score = ClampScore(static_cast<int64_t>(score) + engine::Random::Range(k, 30 * k + 1));
    // The rows are made anew in generated-player order with the player's row back at its rank;
    // the update sorts them.
    Row me = MyEntry();
    if (!me) me = std::make_shared<LeaderboardRankingData>(std::string(), GlobalInfo::GetCountryFlag(), mData.myscore);
    MakeGeneratedRows();
    InsertMe(std::move(me));
    // The part of the absence beyond the last whole step is dropped.
    mData.currentTime = now;
    mDataChanged = true;
    return true;
}

void LocalLeaderboard::UpdateLeaderBoard(int& lastRank, int& currentRank, int& lastScore, int& currentScore) {
    if (!MyEntry()) OnAllDataLoaded();
    lastRank = mData.myrank;
    const bool grew = GrowScores();
    Row me = MyEntry();
    lastScore = me->score;
    currentScore = mData.myscore;
    if (lastScore == mData.myscore) {
        if (!grew) {
            currentRank = lastRank;
            return;
        }
    } else {
        me->score = mData.myscore;
    }
    SortList();
    currentRank = PositionOfMe();
    // The player goes below everyone with the same score.
    const int last = static_cast<int>(mRankingList.size()) - 1;
    while (currentRank < last && mRankingList[static_cast<size_t>(currentRank + 1)]->score >= me->score) {
        std::swap(mRankingList[static_cast<size_t>(currentRank)], mRankingList[static_cast<size_t>(currentRank + 1)]);
        ++currentRank;
    }
    mData.myrank = currentRank;
    mDataChanged = true;
}

void LocalLeaderboard::AddMyScore(int score) {
    mData.myscore = ClampScore(static_cast<int64_t>(mData.myscore) + score);
    mDataChanged = true;
}

void LocalLeaderboard::SetHightMyRank(int rank) {
    mData.hightMyRank = ClampRank(rank);
    mDataChanged = true;
}

bool LocalLeaderboard::IsGetRewardRanking(int index) const {
    return index >= 0 && index < static_cast<int>(mData.listRewardRankingHasGet.size()) &&
           mData.listRewardRankingHasGet[static_cast<size_t>(index)];
}

void LocalLeaderboard::SetRewardRanking(int index, bool value) {
    if (index < 0 || index >= kMaxRewardFlags) {
        engine::Debug::LogWarningf("locallb: no ranking reward at position {}", index);
        return;
    }
    auto& flags = mData.listRewardRankingHasGet;
    if (index >= static_cast<int>(flags.size())) flags.resize(static_cast<size_t>(index) + 1, false);
    flags[static_cast<size_t>(index)] = value;
    mDataChanged = true;
}

void LocalLeaderboard::SetIndexRewardCurrent(int index) {
    mData.indexRewardCurrent = index;
    mDataChanged = true;
}

namespace {

// The ranking-reward table asks the board which rewards were taken through its hook.
[[maybe_unused]] const bool kRankingRewardsWired = [] {
    TableHooks::IsGetRewardRanking = [](int index) { return LocalLeaderboard::I()->IsGetRewardRanking(index); };
    return true;
}();

}  // namespace
