/*
 * Registers the event, season and ranking tables, whose records come from a sheet, with two of
 * them able to take a further list from another sheet.
 */
#include "data/ConfigBattlePassNew.h"
#include "data/ConfigEventChristmasEndless.h"
#include "data/ConfigEventSeason.h"
#include "data/ConfigRankingFake.h"
#include "data/ConfigRewardRanking.h"
#include "data/ConfigTournament.h"
#include "tools/SheetAssetClasses.h"
#include "tools/SheetAssetClassesImpl.h"

using namespace sheet_classes;

void SheetAssetClasses::AddEventClasses(ClassMap& m) {
    m["ConfigEventSeason"] = Table<ConfigEventSeason>();
    m["ConfigBattlePassNew"] = Table<ConfigBattlePassNew>();
    // Extends the entry made just above; done before it, the assignment would replace the entry
    // and drop this list.
    m["ConfigBattlePassNew"].lists["imageCharacterBattlePassNews"] = RowsOf<ImageCharacterBattlePassNew>();
    m["ConfigTournament"] = Table<ConfigTournament>();
    m["ConfigTournament"].lists["TournamentBoxList"] = RowsOf<ConfigTournamentBox>();
    m["ConfigRankingFake"] = Table<ConfigRankingFake>();
    m["ConfigRewardRanking"] = Table<ConfigRewardRanking>();
    m["ConfigEventChristmasEndless"] = Table<ConfigEventChristmasEndless>();
}
