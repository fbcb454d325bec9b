/*
 * Lists the stored fields of a fusion record, all eleven of its data members.
 */
#include "data/MergeHeroesRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

// The table is built at the first call and shared afterwards. A new member needs an entry here to
// be stored with the rest.
const engine::FieldTable<MergeHeroesRecord>& MergeHeroesRecord::Fields() {
    using R = MergeHeroesRecord;
    static const engine::FieldTable<R> t{
        DX_FIELD(R, id),
        DX_FIELD(R, indexHeroA),
        DX_FIELD(R, indexHeroB),
        DX_FIELD(R, indexHeroMerge),
        DX_FIELD(R, animationMergeComplete),
        DX_FIELD(R, lookStraightCharacter),
        DX_FIELD(R, positionWhenRunAnimationMegerComplete),
        DX_FIELD(R, rotateCharacterWhenIdle),
        DX_FIELD(R, timeRunAnimationMerge),
        DX_FIELD(R, musicFusion),
        DX_FIELD(R, listSkinMerge),
    };
    return t;
}
