/*
 * Lists the stored fields of a scripted move's effect in a static table built on the first call.
 */
#include "data/EffectValue.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<EffectValue>& EffectValue::Fields() {
    static const engine::FieldTable<EffectValue> t{DX_FIELD(EffectValue, id), DX_FIELD(EffectValue, duration),
                                                   DX_FIELD(EffectValue, offset), DX_FIELD(EffectValue, isSpawnInNPC)};
    return t;
}
