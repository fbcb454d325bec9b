// Fuzzes the table reader: any bytes as a table asset of one of the table classes (chosen by the
// first byte), read through the same path the resource loader uses.
#include "data/BoosterConfig.h"
#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigTournament.h"
#include "data/DataAssets.h"
#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

template <typename T>
void ReadAs(const engine::Json& j) {
    auto t = DataAssets::Read<T>(j, "fuzz");
    if (!t) return;
    // Exercise the look-ups on whatever was read.
    if constexpr (requires { t->GetRecord(0); }) {
        (void)t->GetRecord(1);
        (void)t->GetRecords(1);
        (void)t->GetRecordIndex(-1);
    }
    (void)engine::ToJson(*t);
    (void)PackedJson(*t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto j = engine::ParseJson(text, 1u << 20);
    if (!j) return 0;
    switch (data[0] % 8) {
        case 0: ReadAs<ConfigFighter>(*j); break;
        case 1: ReadAs<ConfigEnemy>(*j); break;
        case 2: ReadAs<ConfigMergeHeroes>(*j); break;
        case 3: ReadAs<ConfigRewardRanking>(*j); break;
        case 4: ReadAs<ConfigTournament>(*j); break;
        case 5: ReadAs<CharacterInfo>(*j); break;
        case 6: ReadAs<CharacterPower>(*j); break;
        default: ReadAs<BoosterConfig>(*j); break;
    }
    return 0;
}
