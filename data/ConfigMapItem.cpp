/*
 * Gathers a map record's six members in a field list that is built on first use and then lives
 * until the program ends.
 */
#include "data/ConfigMapItem.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigMapItem>& ConfigMapItem::Fields() {
    using R = ConfigMapItem;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),    DX_FIELD(R, nameMap),
                                         DX_FIELD(R, lightColor), DX_FIELD(R, ViewY),
                                         DX_FIELD(R, hasGreyWhenUseUltimate), DX_FIELD(R, instensityLight)};
    return t;
}
