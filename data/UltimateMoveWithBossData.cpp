/*
 * Pairs a boss id with the path of an ultimate in a field table that is built once and then
 * reused.
 */
#include "data/UltimateMoveWithBossData.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<UltimateMoveWithBossData>& UltimateMoveWithBossData::Fields() {
    static const engine::FieldTable<UltimateMoveWithBossData> t{
        DX_FIELD(UltimateMoveWithBossData, idCharacterBoss),
        DX_FIELD(UltimateMoveWithBossData, ultimateMoveWithBossDataPath)};
    return t;
}
