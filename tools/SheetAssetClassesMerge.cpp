/*
 * Registers the tables about merging, hero groups and hero trials, all in the plain form where one
 * sheet fills the records list.
 */
#include "data/ConfigAnimationMerge.h"
#include "data/ConfigCharacterForMerge.h"
#include "data/ConfigGroupCharacterMain.h"
#include "data/ConfigMergeHeroes.h"
#include "data/ConfigPackMerge.h"
#include "data/ConfigSetGroupFollowLevel.h"
#include "data/ConfigTryHeroNew.h"
#include "tools/SheetAssetClasses.h"
#include "tools/SheetAssetClassesImpl.h"

using namespace sheet_classes;

// Any other list name given in the manifest is refused for these classes, since Table registers
// records alone.
void SheetAssetClasses::AddMergeClasses(ClassMap& m) {
    m["ConfigGroupCharacterMain"] = Table<ConfigGroupCharacterMain>();
    m["ConfigSetGroupFollowLevel"] = Table<ConfigSetGroupFollowLevel>();
    m["ConfigMergeHeroes"] = Table<ConfigMergeHeroes>();
    m["ConfigAnimationMerge"] = Table<ConfigAnimationMerge>();
    m["ConfigCharacterForMerge"] = Table<ConfigCharacterForMerge>();
    m["ConfigPackMerge"] = Table<ConfigPackMerge>();
    m["ConfigTryHeroNew"] = Table<ConfigTryHeroNew>();
}
