#pragma once
// The hub's card-group rule for one story level (1-based).
#include "data/CharacterUnlockFollowLevel.h"
#include "data/DataField.h"

#include <vector>

class GroupFollowLevelRecord {
public:
    int level = 0;
    bool isFreeAll = false;
    bool isCustomUnlock = false;
    std::vector<CharacterUnlockFollowLevel> listCharacterLockWhenCustom;
    std::vector<CharacterUnlockFollowLevel> listCharacterNotChooseWhenCustom;
    int numberGroup = 0;

    static const engine::FieldTable<GroupFollowLevelRecord>& Fields() {
        using R = GroupFollowLevelRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, level),          DX_FIELD(R, isFreeAll),
                                             DX_FIELD(R, isCustomUnlock), DX_FIELD(R, listCharacterLockWhenCustom),
                                             DX_FIELD(R, listCharacterNotChooseWhenCustom), DX_FIELD(R, numberGroup)};
        return t;
    }
};
