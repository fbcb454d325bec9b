#pragma once
// A pair of hub heroes named by a card-group rule.
#include "engine/core/JsonFwd.h"

class CharacterUnlockFollowLevel {
public:
    int indexCharacterA = 0;
    int indexCharacterB = 0;

    static const engine::FieldTable<CharacterUnlockFollowLevel>& Fields();
};
