/*
 * Registers the pack, offer, booster and daily reward tables, two of which keep their rows in
 * lists not called records.
 */
#include "data/BoosterConfig.h"
#include "data/CashOfferConfig.h"
#include "data/ConfigDailyReward.h"
#include "data/DailyPackConfig.h"
#include "data/PackConfig.h"
#include "tools/SheetAssetClasses.h"
#include "tools/SheetAssetClassesImpl.h"

using namespace sheet_classes;

void SheetAssetClasses::AddOfferClasses(ClassMap& m) {
    m["PackConfig"] = Table<PackConfig>();
    m["DailyPackConfig"] = Table<DailyPackConfig>();
    m["CashOfferConfig"] = Table<CashOfferConfig>();
    // The manifest has to name boosterInfos, as the default list name records is not found in this
    // entry and gives an error.
    m["BoosterConfig"] = {ReadOf<BoosterConfig>(), {{"boosterInfos", RowsOf<BoosterInfo>()}}};
    m["ConfigDailyReward"] = {ReadOf<ConfigDailyReward>(),
                              {{"configNormal", RowsOf<ConfigDailyRewardRecord>()},
                               {"configNoel", RowsOf<ConfigDailyRewardRecord>()}}};
}
