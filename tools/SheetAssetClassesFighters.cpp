/*
 * Registers the tables for fighters, enemies, bosses, maps, AI, upgrade levels and country flags,
 * each filled from a sheet through its records list.
 */
#include "data/ConfigAI.h"
#include "data/ConfigBossEvent.h"
#include "data/ConfigCustomBoss.h"
#include "data/ConfigEnemy.h"
#include "data/ConfigFighter.h"
#include "data/ConfigFlagCountry.h"
#include "data/ConfigMap.h"
#include "data/ConfigUpgradeLevel.h"
#include "tools/SheetAssetClasses.h"
#include "tools/SheetAssetClassesImpl.h"

using namespace sheet_classes;

// The keys must equal the class names in the manifest, as ConvertOne looks them up by exact text.
void SheetAssetClasses::AddFighterClasses(ClassMap& m) {
    m["ConfigFighter"] = Table<ConfigFighter>();
    m["ConfigMap"] = Table<ConfigMap>();
    m["ConfigEnemy"] = Table<ConfigEnemy>();
    m["ConfigBossEvent"] = Table<ConfigBossEvent>();
    m["ConfigAI"] = Table<ConfigAI>();
    m["ConfigUpgradeLevel"] = Table<ConfigUpgradeLevel>();
    m["ConfigFlagCountry"] = Table<ConfigFlagCountry>();
    m["ConfigCustomBoss"] = Table<ConfigCustomBoss>();
}
