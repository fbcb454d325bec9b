/*
 * Describes a trial offer by its id, the fusion pair, idle animation, video and isTryHero flag, in
 * one table shared by all callers.
 */
#include "data/TryHeroNewRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<TryHeroNewRecord>& TryHeroNewRecord::Fields() {
    using R = TryHeroNewRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, id),            DX_FIELD(R, indexCharacterA),
                                         DX_FIELD(R, indexCharacterB), DX_FIELD(R, animationIdle),
                                         DX_FIELD(R, videoShowHero), DX_FIELD(R, isTryHero)};
    return t;
}
