/*
 * Lists the switch, time scale and length of a slow motion as stored fields, in a table built on
 * the first call and then shared.
 */
#include "data/InforSlowMotion.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<InforSlowMotion>& InforSlowMotion::Fields() {
    static const engine::FieldTable<InforSlowMotion> t{DX_FIELD(InforSlowMotion, hasSlowMotion),
                                                       DX_FIELD(InforSlowMotion, amountSlowMorion),
                                                       DX_FIELD(InforSlowMotion, timeRunSlowMorion)};
    return t;
}
