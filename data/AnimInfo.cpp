/*
 * Lists the members of a skill step under their own names, so code that works through the field
 * table can reach them. The nested lists and forceInfo are entries like the plain numbers.
 */
#include "data/AnimInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<AnimInfo>& AnimInfo::Fields() {
    // Built on the first call and shared afterwards. A member added to AnimInfo stays out of the
    // table until it gets a line here.
    static const engine::FieldTable<AnimInfo> t{DX_FIELD(AnimInfo, nameAnim),
                                                DX_FIELD(AnimInfo, moveSpeed),
                                                DX_FIELD(AnimInfo, combatType),
                                                DX_FIELD(AnimInfo, delayAfterFinishAnimation),
                                                DX_FIELD(AnimInfo, forceInfo),
                                                DX_FIELD(AnimInfo, normalizedTimeForceEndAnim),
                                                DX_FIELD(AnimInfo, boostSpeedAnimInfo),
                                                DX_FIELD(AnimInfo, listCombatValue),
                                                DX_FIELD(AnimInfo, listProjectitleValue),
                                                DX_FIELD(AnimInfo, listEffectValue)};
    return t;
}
