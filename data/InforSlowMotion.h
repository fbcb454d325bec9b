#pragma once
// The slow motion a landed combo step plays: time scale and length in seconds.
#include "data/DataField.h"

class InforSlowMotion {
public:
    bool hasSlowMotion = true;
    float amountSlowMorion = 0.3f;
    float timeRunSlowMorion = 0.08f;

    static const engine::FieldTable<InforSlowMotion>& Fields() {
        static const engine::FieldTable<InforSlowMotion> t{DX_FIELD(InforSlowMotion, hasSlowMotion),
                                                           DX_FIELD(InforSlowMotion, amountSlowMorion),
                                                           DX_FIELD(InforSlowMotion, timeRunSlowMorion)};
        return t;
    }
};
