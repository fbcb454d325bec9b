#pragma once
// An effect to spawn: its template, when (seconds into the state or animation) and where (relative
// to the fighter's body).
#include "data/AssetHandle.h"
#include "engine/core/JsonFwd.h"
#include "engine/math/Math.h"

class EffectData {
public:
    PrefabHandle template_;  // stored as "template"
    float timeCreate = 0.f;
    engine::Vector3 offset{0.f};

    static const engine::FieldTable<EffectData>& Fields();
};
