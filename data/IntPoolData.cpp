/*
 * Lists the stored fields of a pooled object; the key template is written out because the member
 * is template_.
 */
#include "data/IntPoolData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<IntPoolData>& IntPoolData::Fields() {
    static const engine::FieldTable<IntPoolData> t{
        DX_FIELD(IntPoolData, id),
        DataField<IntPoolData>("template", &IntPoolData::template_),
        DX_FIELD(IntPoolData, num),
    };
    return t;
}
