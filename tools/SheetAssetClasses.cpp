/*
 * Builds the lookup maps that tell the converter, by class name, how to read an asset back and
 * which record type fills a list. All gathers the entries of the topic functions into one map,
 * while Children is separate because its types fill lists inside records. Both are built on first
 * use and stay unchanged, so callers may keep the references.
 */
#include "tools/SheetAssetClasses.h"

#include "data/CharacterInfo.h"
#include "data/CharacterPower.h"
#include "data/CharacterUnlockFollowLevel.h"
#include "data/ConfigRewardBonusLevelBoss.h"
#include "data/ConfigUnlockHeroB.h"
#include "data/CustomNormalSkillBoss.h"
#include "data/HandleCatalog.h"
#include "data/RewardData.h"
#include "data/RewardInfor.h"
#include "data/SkinItem.h"
#include "data/SkinMergeInfor.h"
#include "tools/SheetAssetClassesImpl.h"

using namespace sheet_classes;

const SheetAssetClasses::ClassMap& SheetAssetClasses::All() {
    static const ClassMap classes = [] {
        ClassMap m;
        AddFighterClasses(m);
        AddMergeClasses(m);
        AddEventClasses(m);
        AddOfferClasses(m);
        AddAssetClasses(m);
        return m;
    }();
    return classes;
}

const std::map<std::string, SheetAssetClasses::RowsFn>& SheetAssetClasses::Children() {
    static const std::map<std::string, RowsFn> children = {
        {"SkinItem", RowsOf<SkinItem>()},
        {"SkinMergeInfor", RowsOf<SkinMergeInfor>()},
        {"ConfigUnlockHeroB", RowsOf<ConfigUnlockHeroB>()},
        {"RewardInfor", RowsOf<RewardInfor>()},
        {"CharacterUnlockFollowLevel", RowsOf<CharacterUnlockFollowLevel>()},
        {"RewardData", RowsOf<RewardData>()},
    };
    return children;
}

void SheetAssetClasses::AddAssetClasses(ClassMap& m) {
    m["CharacterPower"] = Table<CharacterPower>();
    m["HandleCatalog"] = {ReadOf<HandleCatalog>(), {{"entries", RowsOf<HandleEntry>()}}};
    // An empty list map means no sheet can fill this class: its content comes from the manifest's
    // table fields or a JSON source, and naming a sheet is an error.
    m["CharacterInfo"] = {ReadOf<CharacterInfo>(), {}};
    m["CustomNormalSkillBoss"] = {ReadOf<CustomNormalSkillBoss>(), {}};
    m["ConfigRewardBonusLevelBoss"] = {ReadOf<ConfigRewardBonusLevelBoss>(), {}};
}
