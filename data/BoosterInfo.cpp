/*
 * Picks a booster's icon for the current mode and names the record's members in a field table.
 */
#include "data/BoosterInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "data/TableHooks.h"

SpriteHandle BoosterInfo::GetSpriteBooster() const {
    // Both conditions must hold: in China mode without a China sprite, the English one is still
    // returned, and it may itself be unset.
    if (TableHooks::Flag(TableHooks::IsChina) && spriteIconBooster_China.IsSet()) return spriteIconBooster_China;
    return sptiteIconBooster_English;
}

const engine::FieldTable<BoosterInfo>& BoosterInfo::Fields() {
    static const engine::FieldTable<BoosterInfo> t{
        DX_FIELD(BoosterInfo, id), DX_FIELD(BoosterInfo, boosterType), DX_FIELD(BoosterInfo, positionIconBooster),
        DX_FIELD(BoosterInfo, sptiteIconBooster_English), DX_FIELD(BoosterInfo, spriteIconBooster_China)};
    return t;
}
