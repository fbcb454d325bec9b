#pragma once
// A pair of hub heroes named by a card-group rule.
#include "data/DataField.h"

class CharacterUnlockFollowLevel {
public:
    int indexCharacterA = 0;
    int indexCharacterB = 0;

    static const engine::FieldTable<CharacterUnlockFollowLevel>& Fields() {
        static const engine::FieldTable<CharacterUnlockFollowLevel> t{
            DX_FIELD(CharacterUnlockFollowLevel, indexCharacterA), DX_FIELD(CharacterUnlockFollowLevel, indexCharacterB)};
        return t;
    }
};
