#pragma once
// The slow motion a landed combo step plays: time scale and length in seconds.
#include "engine/core/JsonFwd.h"

class InforSlowMotion {
public:
    bool hasSlowMotion = true;
    float amountSlowMorion = 0.3f;
    float timeRunSlowMorion = 0.08f;

    static const engine::FieldTable<InforSlowMotion>& Fields();
};
