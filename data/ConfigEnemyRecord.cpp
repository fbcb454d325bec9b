/*
 * Lists the fields of one story level, its key included, in a table that is built on the first
 * call and shared by reference with every later caller.
 */
#include "data/ConfigEnemyRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigEnemyRecord>& ConfigEnemyRecord::Fields() {
    using R = ConfigEnemyRecord;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, Level),     DX_FIELD(R, MinUpgradeLevel), DX_FIELD(R, MaxUpgradeLevel), DX_FIELD(R, HPScale),
        DX_FIELD(R, DMGScale),  DX_FIELD(R, EnemyId),         DX_FIELD(R, EnemyBoss),       DX_FIELD(R, TypeLevel),
        DX_FIELD(R, RewardLevel), DX_FIELD(R, NameSkin),      DX_FIELD(R, indexConfigAI),
    };
    return t;
}
