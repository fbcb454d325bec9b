/*
 * Registers the seven members of a season step in one shared static list; a member added to the
 * class stays out of it until it is named here.
 */
#include "data/ConfigEventSeasonRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigEventSeasonRecord>& ConfigEventSeasonRecord::Fields() {
    using R = ConfigEventSeasonRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),          DX_FIELD(R, QuantityCandy), DX_FIELD(R, RewardCandy),
                                         DX_FIELD(R, NameSkinCandy), DX_FIELD(R, QuantityAds), DX_FIELD(R, RewardAds),
                                         DX_FIELD(R, NameSkinAds)};
    return t;
}
