#pragma once
// A fresh engine with a fixed UTC clock, a country table of 3 x 400 names and a ranking-reward
// table of three records, for the local leaderboard's tests.
#include "data/ConfigDataManager.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigRewardRanking.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "menus/LocalLeaderboard.h"

#include <chrono>
#include <string>

class LocalLeaderboardFixture : public engine::testing::EngineTest {
protected:
    using DateTime = KivFramework::DateTime;

    static constexpr int kNamesPerCountry = 400;
    static constexpr int kTotalNames = 3 * kNamesPerCountry;

    // 2024-03-10 12:00:00.1234567 UTC, and its file time worked out by hand.
    static DateTime Start() {
        using namespace std::chrono;
        return DateTime(sys_days{2024y / March / 10} + 12h) +
               duration_cast<DateTime::duration>(duration<long long, std::ratio<1, 10'000'000>>(1234567));
    }
    static constexpr int64_t kStartFileTime = 133545456001234567LL;

    void SetUp() override {
        EngineTest::SetUp();
        SetNow(Start());
        engine::Random::InitState(20240310);
        const char* codes[] = {"US", "vn", "fr"};
        for (int c = 0; c < 3; ++c) {
            ConfigFlagCountryRecord r;
            r.Id = c;
            r.FlagName = codes[c];
            r.Flag = SpriteHandle("Flag_" + std::string(codes[c]));
            for (int i = 0; i < kNamesPerCountry; ++i) r.NameList.push_back("N" + std::to_string(c) + "_" + std::to_string(i));
            countries.records.push_back(r);
        }
        countries.NoCountryFlag = SpriteHandle("Flag_None");
        SetRewardCount(3);
        ConfigDataManager::configFlagCountry = &countries;
        ConfigDataManager::configRewardRanking = &rewards;
    }
    void TearDown() override {
        ConfigDataManager::configFlagCountry = nullptr;
        ConfigDataManager::configRewardRanking = nullptr;
        EngineTest::TearDown();
    }

    // Thresholds 3, 10, 100, ... with ids 0, 1, 2, ...
    void SetRewardCount(int n) {
        rewards.records.clear();
        for (int i = 0; i < n; ++i) {
            RewardRankingRecord r;
            r.id = i;
            r.rankGetReward = i == 0 ? 3 : (i == 1 ? 10 : 100 * (i - 1));
            rewards.records.push_back(r);
        }
    }

    // A fresh engine, as a new start of the app: the tables are loaded again (the reset cleared
    // the loader's).
    void Restart() {
        engine::Engine::Reset();
        ConfigDataManager::configFlagCountry = &countries;
        ConfigDataManager::configRewardRanking = &rewards;
    }

    static void SetNow(DateTime t) { engine::Clock::SetUtcNow(t, /*followFrames=*/false); }

    static LocalLeaderboard* Load(const std::string& text) {
        LocalLeaderboard* b = LocalLeaderboard::I();
        b->SetData(text);
        b->OnAllDataLoaded();
        return b;
    }

    // A whole stored record: names 0..998, scores 1000 - k, the player 50 points at rank 950.
    static engine::Json ValidRecord() {
        LocalLBSave s;
        for (int k = 0; k < LocalLeaderboard::NPC_NUM; ++k) {
            s.npcnames.push_back(k);
            s.npcscores.push_back(1000 - k);
        }
        s.myscore = 50;
        s.myrank = 950;
        s.currentTime = kStartFileTime - 3600LL * 10'000'000;  // an hour ago
        s.hightMyRank = 940;
        s.listRewardRankingHasGet = {true, false, true};
        s.indexRewardCurrent = 2;
        return engine::ToJson(s);
    }

    ConfigFlagCountry countries;
    ConfigRewardRanking rewards;
};
