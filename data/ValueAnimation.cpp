/*
 * Describes a timed animation step by its name, duration and move speed, in a table created when
 * Fields is first called.
 */
#include "data/ValueAnimation.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ValueAnimation>& ValueAnimation::Fields() {
    static const engine::FieldTable<ValueAnimation> t{DX_FIELD(ValueAnimation, namAnim),
                                                      DX_FIELD(ValueAnimation, duration),
                                                      DX_FIELD(ValueAnimation, moveSpeed)};
    return t;
}
