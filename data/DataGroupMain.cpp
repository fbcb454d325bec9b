/*
 * Builds, on the first call, the table that ties the JSON names level and group to the two arrays.
 */
#include "data/DataGroupMain.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<DataGroupMain>& DataGroupMain::Fields() {
    static const engine::FieldTable<DataGroupMain> t{engine::F("level", &DataGroupMain::level),
                                                     engine::F("group", &DataGroupMain::group)};
    return t;
}
