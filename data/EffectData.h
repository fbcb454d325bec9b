#pragma once
// An effect to spawn: its template, when (seconds into the state or animation) and where (relative
// to the fighter's body).
#include "data/AssetHandle.h"
#include "data/DataField.h"
#include "data/JsonExtras.h"
#include "engine/math/Math.h"

class EffectData {
public:
    PrefabHandle template_;  // stored as "template"
    float timeCreate = 0.f;
    engine::Vector3 offset{0.f};

    static const engine::FieldTable<EffectData>& Fields() {
        static const engine::FieldTable<EffectData> t{
            DataField<EffectData>("template", &EffectData::template_),
            DX_FIELD(EffectData, timeCreate),
            DX_FIELD(EffectData, offset),
        };
        return t;
    }
};
