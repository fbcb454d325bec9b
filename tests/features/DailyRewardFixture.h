#pragma once
// A fresh engine with a fixed UTC clock, a TimeServer in the scene, a 30-day calendar with extras on
// days 7, 14, 21 and 28 and a 7-day calendar of 35 days, for the daily reward's tests.
#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "features/DailyRewardManager.h"
#include "foundation/TimeServer.h"

#include <chrono>
#include <initializer_list>

class DailyRewardFixture : public engine::testing::EngineTest {
protected:
    using DateTime = KivFramework::DateTime;

    static DateTime At(int y, unsigned m, unsigned d, int h = 12, int mi = 0, int s = 0) {
        using namespace std::chrono;
        return DateTime(sys_days{year(y) / month(m) / day(d)} + hours(h) + minutes(mi) + seconds(s));
    }
    static void SetNow(DateTime t) { engine::Clock::SetUtcNow(t, /*followFrames=*/false); }

    static ConfigDailyReward MakeCalendar(int days, std::initializer_list<int> extraIds) {
        ConfigDailyReward t;
        for (int id = 1; id <= days; ++id) {
            ConfigDailyRewardRecord r;
            r.id = id;
            r.RewardOne = RewardData(RewardType::ZENIE, 100 * id);
            r.RewardTwo = RewardData(RewardType::None);
            r.RewardThree = RewardData(RewardType::None);
            r.RewardExtra = RewardData(RewardType::None);
            for (int e : extraIds)
                if (e == id) r.RewardExtra = RewardData(RewardType::ZENIE, 500);
            t.configNormal.push_back(r);
        }
        return t;
    }

    void SetUp() override {
        EngineTest::SetUp();
        SetNow(At(2024, 3, 10));
        calendar30 = MakeCalendar(30, {7, 14, 21, 28});
        calendar7 = MakeCalendar(35, {7, 14, 21, 28, 35});
        ConfigDataManager::configDailyReward = &calendar30;
        ConfigDataManager::configDailyRewardNew = &calendar7;
        PlaceTimeServer();
    }
    void TearDown() override {
        ConfigDataManager::configDailyReward = nullptr;
        ConfigDataManager::configDailyRewardNew = nullptr;
        EngineTest::TearDown();
    }

    // A fresh engine, as a new start of the app: the tables are loaded again (the reset cleared
    // the loader's), and no TimeServer is placed yet.
    void Restart() {
        engine::Engine::Reset();
        ConfigDataManager::configDailyReward = &calendar30;
        ConfigDataManager::configDailyRewardNew = &calendar7;
    }

    static void PlaceTimeServer() {
        engine::GameObject::Create("TimeServer")->AddComponent<KivFramework::TimeServer>();
    }

    static DailyRewardManager* Mgr() { return DailyRewardManager::I(); }
    static DailyRewardManager* Load(const std::string& text) {
        DailyRewardManager* m = Mgr();
        m->SetData(text);
        m->OnAllDataLoaded();
        return m;
    }

    // What the 30-day popup does on a claim: today's flag, and today's extra when one is due.
    static void Claim() {
        DailyRewardManager* m = Mgr();
        m->AddStatusClaim(static_cast<int>(ConfigDataManager::configDailyReward->configNormal.size()));
        m->SetStatusClaim(m->GetIndexDay());
        const int counter = m->GetCounterClaimDay();
        if (m->CanClaimExtraDailyReward() && counter >= 0 &&
            counter < static_cast<int>(m->ListIdExtraDaily().size())) {
            m->AddStatusClaimExtra(static_cast<int>(m->ListIdExtraDaily().size()));
            m->SetStatusClaimExtra(counter);
            m->SetCanClaimExtraDailyReward(false);
        }
        m->SetCanClaimDailyReward(false);
    }

    ConfigDailyReward calendar30;
    ConfigDailyReward calendar7;
};
