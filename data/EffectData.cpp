/*
 * Lists the stored fields of an effect; template is a C++ keyword, so its key is given as a
 * string.
 */
#include "data/EffectData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<EffectData>& EffectData::Fields() {
    static const engine::FieldTable<EffectData> t{
        DataField<EffectData>("template", &EffectData::template_),
        DX_FIELD(EffectData, timeCreate),
        DX_FIELD(EffectData, offset),
    };
    return t;
}
