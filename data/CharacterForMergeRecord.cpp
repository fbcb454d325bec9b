/*
 * Provides the field table of a hub hero card.
 */
#include "data/CharacterForMergeRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<CharacterForMergeRecord>& CharacterForMergeRecord::Fields() {
    using R = CharacterForMergeRecord;
    // Built on the first call and shared by every later one. All data members of the record are
    // listed, so a member added to the class needs its own entry here.
    static const engine::FieldTable<R> t{
        DX_FIELD(R, nameCharacter),       DX_FIELD(R, id),                    DX_FIELD(R, indexHero),
        DX_FIELD(R, priceType),           DX_FIELD(R, amountUnlock),          DX_FIELD(R, animationAtMainMenu),
        DX_FIELD(R, animationIdleAtMainMenu), DX_FIELD(R, listIndexSkin),     DX_FIELD(R, listindexSkinOld),
        DX_FIELD(R, positionInMergeItem), DX_FIELD(R, soundInMainMenu),       DX_FIELD(R, listUnlockHeroB),
    };
    return t;
}
