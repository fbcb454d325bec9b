/*
 * Holds one level's rule as plain data. A fresh record has both flags off, both lists empty and
 * level 0, which lies below the 1-based range.
 */
#pragma once
// The hub's card-group rule for one story level (1-based).
#include "data/CharacterUnlockFollowLevel.h"
#include "engine/core/JsonFwd.h"

#include <vector>

class GroupFollowLevelRecord {
public:
    int level = 0;
    bool isFreeAll = false;
    bool isCustomUnlock = false;
    std::vector<CharacterUnlockFollowLevel> listCharacterLockWhenCustom;
    std::vector<CharacterUnlockFollowLevel> listCharacterNotChooseWhenCustom;
    int numberGroup = 0;

    static const engine::FieldTable<GroupFollowLevelRecord>& Fields();
};
