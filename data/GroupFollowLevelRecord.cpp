/*
 * Lists the stored fields of one level's card-group rule, flags and character lists alike, in a
 * table built on the first call and reused by later ones.
 */
#include "data/GroupFollowLevelRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<GroupFollowLevelRecord>& GroupFollowLevelRecord::Fields() {
    using R = GroupFollowLevelRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, level),          DX_FIELD(R, isFreeAll),
                                         DX_FIELD(R, isCustomUnlock), DX_FIELD(R, listCharacterLockWhenCustom),
                                         DX_FIELD(R, listCharacterNotChooseWhenCustom), DX_FIELD(R, numberGroup)};
    return t;
}
