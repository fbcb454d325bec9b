/*
 * Provides the field table of a skill step's hit box.
 */
#include "data/CombatValue.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CombatValue>& CombatValue::Fields() {
    // Holds every data member, including customHitData and useCustomHit side by side, so a record
    // carries its own hit data whether or not the flag is set.
    static const engine::FieldTable<CombatValue> t{
        DX_FIELD(CombatValue, nameAnimOpponent), DX_FIELD(CombatValue, plusAnimDuration),
        DX_FIELD(CombatValue, isAnimLoop),       DX_FIELD(CombatValue, beginTime),
        DX_FIELD(CombatValue, endTime),          DX_FIELD(CombatValue, isHitEvent),
        DX_FIELD(CombatValue, offsetBox),        DX_FIELD(CombatValue, sizeBox),
        DX_FIELD(CombatValue, hitIndexName),     DX_FIELD(CombatValue, useCustomHit),
        DX_FIELD(CombatValue, customHitData),    DX_FIELD(CombatValue, customSound)};
    return t;
}
