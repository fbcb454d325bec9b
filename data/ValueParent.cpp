/*
 * Describes a timed re-attachment by four fields, hit type and rotation reset included, in a table
 * built once.
 */
#include "data/ValueParent.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ValueParent>& ValueParent::Fields() {
    static const engine::FieldTable<ValueParent> t{
        DX_FIELD(ValueParent, nameObj), DX_FIELD(ValueParent, duration), DX_FIELD(ValueParent, bulletHitType),
        DX_FIELD(ValueParent, isResetRotation)};
    return t;
}
