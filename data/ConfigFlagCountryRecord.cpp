/*
 * Names the four members of a country record in a static list created by the first call to Fields.
 */
#include "data/ConfigFlagCountryRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigFlagCountryRecord>& ConfigFlagCountryRecord::Fields() {
    using R = ConfigFlagCountryRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, Id), DX_FIELD(R, FlagName), DX_FIELD(R, Flag),
                                         DX_FIELD(R, NameList)};
    return t;
}
