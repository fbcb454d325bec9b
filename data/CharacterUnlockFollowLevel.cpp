/*
 * Provides the field table of a hero pair; both indexes are listed, and the table is built once.
 */
#include "data/CharacterUnlockFollowLevel.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CharacterUnlockFollowLevel>& CharacterUnlockFollowLevel::Fields() {
    static const engine::FieldTable<CharacterUnlockFollowLevel> t{
        DX_FIELD(CharacterUnlockFollowLevel, indexCharacterA), DX_FIELD(CharacterUnlockFollowLevel, indexCharacterB)};
    return t;
}
