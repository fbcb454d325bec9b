/*
 * Shares one static field list that holds the inherited key name and records plus the two level
 * settings, whose class defaults are 10 and 15.
 */
#include "data/ConfigGroupCharacterMain.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigGroupCharacterMain>& ConfigGroupCharacterMain::Fields() {
    static const engine::FieldTable<ConfigGroupCharacterMain> t{
        DX_FIELD(ConfigGroupCharacterMain, primaryKeyName), DX_FIELD(ConfigGroupCharacterMain, records),
        DX_FIELD(ConfigGroupCharacterMain, levelShowRandom),
        DX_FIELD(ConfigGroupCharacterMain, levelShowRandomNewRule)};
    return t;
}
