/*
 * Provides the field table of the hub cards; the card lookup by hero walks the records listed
 * here.
 */
#include "data/ConfigCharacterForMerge.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigCharacterForMerge>& ConfigCharacterForMerge::Fields() {
    static const engine::FieldTable<ConfigCharacterForMerge> t{DX_FIELD(ConfigCharacterForMerge, primaryKeyName),
                                                               DX_FIELD(ConfigCharacterForMerge, records)};
    return t;
}
