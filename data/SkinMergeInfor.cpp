/*
 * Lists the three skin indices of a fusion entry, two inputs and one result, in a field table that
 * is built once and then shared.
 */
#include "data/SkinMergeInfor.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<SkinMergeInfor>& SkinMergeInfor::Fields() {
    static const engine::FieldTable<SkinMergeInfor> t{DX_FIELD(SkinMergeInfor, indexSkinCharacterA),
                                                      DX_FIELD(SkinMergeInfor, indexSkinCharcaterB),
                                                      DX_FIELD(SkinMergeInfor, indexSkinCharacterMerge)};
    return t;
}
