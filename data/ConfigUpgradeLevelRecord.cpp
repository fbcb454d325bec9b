/*
 * Declares the stored upgrade steps of a fighter; only id is an integer field, so it alone can
 * serve as key.
 */
#include "data/ConfigUpgradeLevelRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigUpgradeLevelRecord>& ConfigUpgradeLevelRecord::Fields() {
    using R = ConfigUpgradeLevelRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id), DX_FIELD(R, UpgradeValueHP), DX_FIELD(R, RewardHP),
                                         DX_FIELD(R, UpgradeValueDMG), DX_FIELD(R, RewardDMG)};
    return t;
}
