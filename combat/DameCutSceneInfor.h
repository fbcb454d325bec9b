#pragma once
// One scheduled hit of a cut-scene ultimate: when (seconds after the cinematic starts) and which
// hit record of the caster's power table.
#include "data/HitDataIndexName.h"
#include "engine/core/Json.h"

class DameCutSceneInfor {
public:
    float timeSetHit = 0.f;
    HitDataIndexName typeHit = HitDataIndexName::ULTI_MOVE_SMALL;

    static const engine::FieldTable<DameCutSceneInfor>& Fields();
};
