// The daily reward's load over any text: SetData never crashes (text that is not a record is
// refused, then the defaults load), leaves every index in range and every read by index answering,
// and the record it writes back loads again unchanged.
#include "data/ConfigDailyReward.h"
#include "data/ConfigDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "features/DailyRewardManager.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Env {
    ConfigDailyReward calendar30, calendar7;
};

ConfigDailyReward Calendar(int days) {
    ConfigDailyReward t;
    for (int id = 1; id <= days; ++id) {
        ConfigDailyRewardRecord r;
        r.id = id;
        r.RewardOne = RewardData(RewardType::ZENIE, 100);
        r.RewardExtra = id % 7 == 0 ? RewardData(RewardType::ZENIE, 500) : RewardData(RewardType::None);
        t.configNormal.push_back(r);
    }
    return t;
}

void Setup() {
    static Env* env = [] {
        auto* e = new Env;
        engine::Debug::SetLevel(engine::LogLevel::Off);
        e->calendar30 = Calendar(30);
        e->calendar7 = Calendar(35);
        ConfigDataManager::configDailyReward = &e->calendar30;
        ConfigDataManager::configDailyRewardNew = &e->calendar7;
        return e;
    }();
    (void)env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup();
    using namespace std::chrono;
    engine::Clock::SetUtcNow(KivFramework::DateTime(sys_days{2024y / December / 31} + 23h), false);

    DailyRewardManager m;
    try {
        m.SetData(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const KivFramework::RecordLoadError&) {
        m.SetData("");  // what the save system gives when no copy loads
    }
    m.OnAllDataLoaded();
    const auto& d = m.Data();
    if (d.IndexDay < -1 || d.IndexDay > 29) std::abort();
    if (d.CounterClaimDay < -1 || d.CounterClaimDay > 4) std::abort();
    if (d.CurrentDay != 366) std::abort();
    for (const auto* list : {&d.StatusClaim, &d.StatusClaimExtra, &d.statusClaimExtraNew})
        if (list->size() > static_cast<size_t>(DailyRewardManager::kMaxListLength)) std::abort();
    for (int i : {-1, 0, 29, 34, 4096, 1 << 30}) {
        (void)m.GetStatusClaim(i);
        (void)m.GetStatusClaimExtra(i);
        (void)m.GetStatusClaimExtraNew(i);
    }
    (void)m.GetStatusClaimAll();
    (void)m.GetStatusClaimAllNew();
    if (!std::isfinite(m.GetTimeEventNoel()) || !std::isfinite(m.NextResetRemainSeconds())) std::abort();

    DailyRewardManager again;
    again.SetData(engine::DumpJson(m.GetData()));
    if (!(again.Data() == m.Data())) std::abort();

    // The next day, across New Year.
    engine::Clock::SetUtcNow(KivFramework::DateTime(sys_days{2025y / January / 1} + 1h), false);
    again.SetCanClaimDailyReward(false);
    again.CheckReset();
    if (!again.CanClaimDailyReward() || again.GetCurrentDay() != 1 || again.GetIndexDay() > 29) std::abort();
    return 0;
}
