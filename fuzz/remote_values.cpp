// Every string-coded remote value and the saved "remoteconfig" record over any text. The first byte
// picks the target (the rest is the text), and every target must stay total: no crash, no throw
// other than SetData's refusal of a text that is not a record, and derived state within bounds.
#include "engine/core/Debug.h"
#include "engine/core/Json.h"
#include "foundation/RemoteValueText.h"
#include "state/GameRemoteConfig.h"
#include "state/LevelBossSchedule.h"
#include "state/TournamentSchedule.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void Schedules(const LevelBossSchedule::Ranges& ranges) {
    Check(ranges.size() <= LevelBossSchedule::kMaxRanges);
    for (int level : {-1, 0, 1, 15, 16, 51, 1000000, INT32_MAX, INT32_MIN}) {
        (void)LevelBossSchedule::IsLevelBoss(ranges, level);
        (void)LevelBossSchedule::IsPlayFirstBoss(ranges, level);
        (void)LevelBossSchedule::NextBossLevel(ranges, level);
        (void)LevelBossSchedule::RealLevelProgress(ranges, level);
    }
    Check(LevelBossSchedule::ListIndexLevel(ranges, 20, 2, 5).size() == 5);
    Check(LevelBossSchedule::ListIndexLevel(ranges, INT32_MAX, INT32_MIN, 3).size() == 3);
}

void Tournament(const DataTournamentDateOpen& data) {
    using namespace std::chrono;
    const auto now = KivFramework::DateTime(sys_days(year{2026} / 3 / 4));
    const auto windows = TournamentSchedule::Build(data.day, now);
    Check(windows.size() <= 3 * TournamentSchedule::kMaxDayCodes);
    for (const auto& [from, to] : windows) Check(from < to);
}

void Record(const std::string& text) {
    static GameRemoteConfig* config = new GameRemoteConfig();
    try {
        config->SetData(text);
    } catch (const std::runtime_error&) {
        config->SetData("");  // what the save system falls back to
    }
    Schedules(config->LevelBossConfigs());
    (void)config->GetNumberReviveChangeToCash();
    (void)config->GetNumberBoosterChangeToCash();
    (void)config->GetAmountShowTrial(1);
    (void)config->AdsInterStep();
    (void)config->NewDailyReward();
    config->GetDataDayOpenTournament();
    Check(config->GetLevelBeginShowTournament() >= 0);
    // What is saved loads back; from then on it reads back as itself (the first pass may still
    // repair texts, e.g. invalid UTF-8 replaced on writing).
    config->SetData(engine::DumpJson(config->GetData()));
    const std::string saved = engine::DumpJson(config->GetData());
    config->SetData(saved);
    Check(engine::DumpJson(config->GetData()) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0: (void)GameRemoteConfig::ParseEventNoel(text); break;
        case 1: (void)GameRemoteConfig::ParseSnowFlake(text); break;
        case 2: Check(GameRemoteConfig::ParseHeroTrial(text).size() <= RemoteValueText::kMaxFields / 2); break;
        case 3:
            for (size_t i = 0; i < 4; ++i) (void)GameRemoteConfig::ParseConvertOfferField(text, i);
            break;
        case 4: Schedules(GameRemoteConfig::ParseLevelBoss(text)); break;
        case 5: Tournament(GameRemoteConfig::ParseTournamentDayOpen(text)); break;
        case 6: (void)RemoteValueText::ParseInt(text); break;
        default: Record(text); break;
    }
    return 0;
}
