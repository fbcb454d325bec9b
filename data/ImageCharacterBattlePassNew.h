#pragma once
// The picture of a battle-pass character reward.
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"

#include <string>

class ImageCharacterBattlePassNew {
public:
    int id = 0;
    SpriteHandle spriteCharacterReward;
    std::string nameSkin;

    static const engine::FieldTable<ImageCharacterBattlePassNew>& Fields() {
        static const engine::FieldTable<ImageCharacterBattlePassNew> t{
            DX_FIELD(ImageCharacterBattlePassNew, id), DX_FIELD(ImageCharacterBattlePassNew, spriteCharacterReward),
            DX_FIELD(ImageCharacterBattlePassNew, nameSkin)};
        return t;
    }
};
