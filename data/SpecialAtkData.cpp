/*
 * Describes a special move by its animation names, projectiles and effects, plus the two P2 flags,
 * in a table built on first use.
 */
#include "data/SpecialAtkData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<SpecialAtkData>& SpecialAtkData::Fields() {
    static const engine::FieldTable<SpecialAtkData> t{
        DX_FIELD(SpecialAtkData, animeName),         DX_FIELD(SpecialAtkData, isSpawnBulletInP2),
        DX_FIELD(SpecialAtkData, projectiles),       DX_FIELD(SpecialAtkData, isSpawnEffectInP2),
        DX_FIELD(SpecialAtkData, fx),
    };
    return t;
}
