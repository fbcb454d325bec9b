#pragma once
// One battle map: its scene, light colour, camera height, grey-out during ultimates and light.
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

#include <string>

class ConfigMapItem {
public:
    int id = 0;
    std::string nameMap;
    engine::Color lightColor = engine::Color::white();
    float ViewY = 0.f;
    bool hasGreyWhenUseUltimate = false;
    float instensityLight = 0.7f;

    static const engine::FieldTable<ConfigMapItem>& Fields();
};
