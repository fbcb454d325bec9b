/*
 * Names the start, end and speed of a play-speed window in one table, built on first use. The
 * order of start and end is not checked here.
 */
#include "data/BoostSpeedAnimInfo.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<BoostSpeedAnimInfo>& BoostSpeedAnimInfo::Fields() {
    static const engine::FieldTable<BoostSpeedAnimInfo> t{DX_FIELD(BoostSpeedAnimInfo, beginNormalizedTime),
                                                          DX_FIELD(BoostSpeedAnimInfo, endNormalizedTime),
                                                          DX_FIELD(BoostSpeedAnimInfo, animSpeed)};
    return t;
}
