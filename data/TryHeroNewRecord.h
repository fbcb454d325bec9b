#pragma once
// A fused hero offered as a trial: the pair whose fusion is offered, its idle animation and video.
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>

class TryHeroNewRecord {
public:
    int id = 0;
    int indexCharacterA = 0;
    int indexCharacterB = 0;
    std::string animationIdle;
    VideoClipHandle videoShowHero;
    bool isTryHero = false;  // offered outside the Christmas event

    static const engine::FieldTable<TryHeroNewRecord>& Fields();
};
