// Fuzzes the sheet sync: any bytes as a downloaded sheet, filled and copied over a small packaged
// ranking and trial-hero table.
#include "engine/core/Debug.h"
#include "tools/SheetSync.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetLevel(engine::LogLevel::Off);
    static const std::string ranking =
        "{\"$class\":\"ConfigRewardRanking\",\"primaryKeyName\":\"id\",\"records\":[{\"rankGetReward\":10}]}";
    static const std::string tryHero =
        "{\"$class\":\"ConfigTryHeroNew\",\"primaryKeyName\":\"id\",\"records\":[{\"isTryHero\":true}]}";
    const std::string csv(reinterpret_cast<const char*>(data), size);
    std::string out;
    std::vector<std::string> errors, warnings;
    size_t count = 0;
    (void)SheetSync::Apply(SheetSync::Table::Ranking, csv, ranking, out, errors, warnings, count);
    (void)SheetSync::Apply(SheetSync::Table::TryHero, csv, tryHero, out, errors, warnings, count);
    return 0;
}
