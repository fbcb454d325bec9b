/*
 * Lists the stored fields of a damage row; id is a HitDataIndexName, so a row is tied to its hit
 * by that index.
 */
#include "data/HitPowerConfigRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<HitPowerConfigRecord>& HitPowerConfigRecord::Fields() {
    static const engine::FieldTable<HitPowerConfigRecord> t{DX_FIELD(HitPowerConfigRecord, id),
                                                            DX_FIELD(HitPowerConfigRecord, dame),
                                                            DX_FIELD(HitPowerConfigRecord, stunTime)};
    return t;
}
