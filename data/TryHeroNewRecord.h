#pragma once
// A fused hero offered as a trial: the pair whose fusion is offered, its idle animation and video.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"

#include <string>

class TryHeroNewRecord {
public:
    int id = 0;
    int indexCharacterA = 0;
    int indexCharacterB = 0;
    std::string animationIdle;
    VideoClipHandle videoShowHero;
    bool isTryHero = false;  // offered outside the Christmas event

    static const engine::FieldTable<TryHeroNewRecord>& Fields() {
        using R = TryHeroNewRecord;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),            DX_FIELD(R, indexCharacterA),
                                             DX_FIELD(R, indexCharacterB), DX_FIELD(R, animationIdle),
                                             DX_FIELD(R, videoShowHero), DX_FIELD(R, isTryHero)};
        return t;
    }
};
