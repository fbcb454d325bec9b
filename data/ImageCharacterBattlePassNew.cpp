/*
 * Lists the stored fields of a reward picture, its id, sprite handle and skin name, in one table
 * built on the first call.
 */
#include "data/ImageCharacterBattlePassNew.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ImageCharacterBattlePassNew>& ImageCharacterBattlePassNew::Fields() {
    static const engine::FieldTable<ImageCharacterBattlePassNew> t{
        DX_FIELD(ImageCharacterBattlePassNew, id), DX_FIELD(ImageCharacterBattlePassNew, spriteCharacterReward),
        DX_FIELD(ImageCharacterBattlePassNew, nameSkin)};
    return t;
}
