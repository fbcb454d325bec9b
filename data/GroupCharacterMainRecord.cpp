/*
 * Lists the stored fields of a card group, with the show levels of the old and the newer rule side
 * by side.
 */
#include "data/GroupCharacterMainRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<GroupCharacterMainRecord>& GroupCharacterMainRecord::Fields() {
    using R = GroupCharacterMainRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id), DX_FIELD(R, listIndexCharacter),
                                         DX_FIELD(R, LevelShowGroup), DX_FIELD(R, levelShowGroupNewRule)};
    return t;
}
