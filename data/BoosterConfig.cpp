/*
 * Names the booster list and its measured length. A length of 0 or more set through this table
 * makes GetSpriteBooster skip its own measuring.
 */
#include "data/BoosterConfig.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<BoosterConfig>& BoosterConfig::Fields() {
    static const engine::FieldTable<BoosterConfig> t{DX_FIELD(BoosterConfig, boosterInfos),
                                                     DX_FIELD(BoosterConfig, lenghtListBoosterInfor)};
    return t;
}
