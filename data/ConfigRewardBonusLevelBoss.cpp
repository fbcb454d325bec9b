/*
 * Registers listRewardInfor alone, since this class derives directly from ScriptableObject and not
 * from DxDataTable.
 */
#include "data/ConfigRewardBonusLevelBoss.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigRewardBonusLevelBoss>& ConfigRewardBonusLevelBoss::Fields() {
    static const engine::FieldTable<ConfigRewardBonusLevelBoss> t{
        DX_FIELD(ConfigRewardBonusLevelBoss, listRewardInfor)};
    return t;
}
