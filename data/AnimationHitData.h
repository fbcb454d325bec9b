/*
 * Holds a combo step as plain values, with a field table naming its members. The nested records
 * are held by value, so copying a step also copies its hit events.
 */
#pragma once
// One step of a combo chain: its animation, lunge, hit windows and reactions.
#include "data/ForceInfo.h"
#include "data/HitEvent.h"
#include "data/InforGetHit.h"
#include "data/InforSlowMotion.h"
#include "data/SoundIndex.h"

#include <string>
#include <vector>

class AnimationHitData {
public:
    std::string animeName;
    ForceInfo forceInfo;
    std::vector<HitEvent> hitEvent;
    float delayToReturnStateIdle = 0.f;
    // A default-built step carries ATK_1, so a step meant to sound different must set this.
    SoundIndex soundIndex = SoundIndex::ATK_1;
    InforGetHit inforGetHit;
    InforSlowMotion inforSlowMotion;

    static const engine::FieldTable<AnimationHitData>& Fields() {
        using R = AnimationHitData;
        // Entries use the member names, so renaming a member renames its entry too.
        static const engine::FieldTable<R> t{
            DX_FIELD(R, animeName),  DX_FIELD(R, forceInfo),   DX_FIELD(R, hitEvent),
            DX_FIELD(R, delayToReturnStateIdle), DX_FIELD(R, soundIndex), DX_FIELD(R, inforGetHit),
            DX_FIELD(R, inforSlowMotion),
        };
        return t;
    }
};
