// Fuzzes the sheet reader: any bytes as a CSV sheet, split into cells, written back and read again,
// and filled into records by header name.
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/CsvSheet.h"
#include "engine/core/Debug.h"
#include "tools/SheetFill.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetLevel(engine::LogLevel::Off);
    auto sheet = CsvSheet::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!sheet) return 0;
    // Writing a sheet back gives the same cells (the tools rewrite the source sheets this way).
    const std::string written = sheet->Format();
    if (written.size() <= CsvSheet::kMaxBytes) {
        auto again = CsvSheet::Parse(written);
        if (!again || again->rows != sheet->rows) __builtin_trap();
    }
    SheetFillReport report;
    auto fighters = SheetFill::Rows<ConfigFighterRecord>(*sheet, "fuzz", report);
    auto story = SheetFill::Rows<ConfigEnemyRecord>(*sheet, "fuzz", report);
    for (const auto& j : story) {
        ConfigEnemyRecord r;
        (void)engine::FromJson(j, r);
    }
    (void)fighters;
    return 0;
}
