#pragma once
// The picture of a battle-pass character reward.
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>

class ImageCharacterBattlePassNew {
public:
    int id = 0;
    SpriteHandle spriteCharacterReward;
    std::string nameSkin;

    static const engine::FieldTable<ImageCharacterBattlePassNew>& Fields();
};
