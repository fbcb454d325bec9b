// Fuzzes the sheet sync: any bytes as a downloaded sheet, filled and copied into small source
// sheets of the ranking and trial-hero tables.
#include "engine/core/Debug.h"
#include "tools/SheetSync.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds two one-row source sheets in a temporary folder once per process, then applies each input
// to both tables through one SheetSourceEdit. The edit, the message lists and the count are made
// anew for each input, while the folder path is kept.
std::filesystem::path Sources() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "fuzz_sheet_sync";
        std::filesystem::create_directories(d);
        // The folder name is fixed, so truncating replaces what an earlier run left. The unnamed
        // stream closes at the end of the statement, before the path is returned.
        std::ofstream(d / "ConfigRewardRanking.csv", std::ios::trunc)
            << "id,rankGetReward,typeRewardLeaderBoard,rankReward,typeReward,typeBooster,amountReward\n0,10,0,0,0,0,0\n";
        std::ofstream(d / "ConfigTryHeroNew.csv", std::ios::trunc)
            << "id,indexCharacterA,indexCharacterB,animationIdle,videoShowHero,isTryHero\n0,1,2,Idle,Video/X,true\n";
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetLevel(engine::LogLevel::Off);
    const std::string csv(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors, warnings;
    size_t count = 0;
    SheetSourceEdit edit(Sources(), Sources() / "out");
    (void)SheetSync::Apply(SheetSync::Table::Ranking, csv, edit, errors, warnings, count);
    (void)SheetSync::Apply(SheetSync::Table::TryHero, csv, edit, errors, warnings, count);
    return 0;
}
