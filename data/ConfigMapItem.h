#pragma once
// One battle map: its scene, light colour, camera height, grey-out during ultimates and light.
#include "data/DataField.h"
#include "data/JsonExtras.h"

#include <string>

class ConfigMapItem {
public:
    int id = 0;
    std::string nameMap;
    engine::Color lightColor = engine::Color::white();
    float ViewY = 0.f;
    bool hasGreyWhenUseUltimate = false;
    float instensityLight = 0.7f;

    static const engine::FieldTable<ConfigMapItem>& Fields() {
        using R = ConfigMapItem;
        static const engine::FieldTable<R> t{DX_FIELD(R, id),    DX_FIELD(R, nameMap),
                                             DX_FIELD(R, lightColor), DX_FIELD(R, ViewY),
                                             DX_FIELD(R, hasGreyWhenUseUltimate), DX_FIELD(R, instensityLight)};
        return t;
    }
};
