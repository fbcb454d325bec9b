/*
 * Provides the field table of the battle pass: the inherited key name and nodes, plus the separate
 * list of character pictures.
 */
#include "data/ConfigBattlePassNew.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigBattlePassNew>& ConfigBattlePassNew::Fields() {
    static const engine::FieldTable<ConfigBattlePassNew> t{
        DX_FIELD(ConfigBattlePassNew, primaryKeyName), DX_FIELD(ConfigBattlePassNew, records),
        DX_FIELD(ConfigBattlePassNew, imageCharacterBattlePassNews)};
    return t;
}
