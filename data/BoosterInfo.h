#pragma once
// How a booster is pictured: its icon (English and China-mode variants) and the icon's offset.
#include "data/AssetHandle.h"
#include "data/BoosterType.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class BoosterInfo {
public:
    int id = 0;
    BoosterType boosterType = BoosterType::POWER;
    engine::Vector2 positionIconBooster{0.f, 0.f};
    SpriteHandle sptiteIconBooster_English;
    SpriteHandle spriteIconBooster_China;

    // The China sprite in China mode when it is set, else the English one.
    SpriteHandle GetSpriteBooster() const;

    static const engine::FieldTable<BoosterInfo>& Fields();
};
