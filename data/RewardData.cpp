/*
 * Lists a reward's kind and amount under stored names that differ from the members, hence the
 * explicit strings.
 */
#include "data/RewardData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<RewardData>& RewardData::Fields() {
    static const engine::FieldTable<RewardData> t{
        DataField<RewardData>("_Type", &RewardData::type),
        DataField<RewardData>("_Amount", &RewardData::amount),
    };
    return t;
}
