/*
 * Names the members of a fusion animation record for code that reads them through a field table.
 * The flags sit beside the values as separate entries, and nothing here checks that they agree.
 */
#include "data/AnimationMergeRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<AnimationMergeRecord>& AnimationMergeRecord::Fields() {
    using R = AnimationMergeRecord;
    // Created once, on the first call; the returned reference stays valid for later callers.
    static const engine::FieldTable<R> t{
        DX_FIELD(R, id),
        DX_FIELD(R, nameAnimation),
        DX_FIELD(R, timeRunAnimation),
        DX_FIELD(R, hasMoveCharacter),
        DX_FIELD(R, hasSetDistanceMoveBySizeChar),
        DX_FIELD(R, MoveCharacterAxisX),
        DX_FIELD(R, timeMove),
        DX_FIELD(R, rotationCharacter),
        DX_FIELD(R, scaleCharacterB),
        DX_FIELD(R, hasOverlapCharacter),
        DX_FIELD(R, positionFighterStart),
        DX_FIELD(R, timeShowEffectMerge),
        DX_FIELD(R, timeHideTwoCharacter),
        DX_FIELD(R, hideTwoCharacterAfterFinishAnim),
        DX_FIELD(R, hasStopAnimation),
        DX_FIELD(R, haveMoveYCharacterSmall),
        DX_FIELD(R, positionYMove),
        DX_FIELD(R, timeBeginMove),
    };
    return t;
}
