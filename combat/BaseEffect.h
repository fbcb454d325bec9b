#pragma once
// MINIMAL SEAM: a pooled effect object as the shared values start it. The effects replace this
// header; until then a start is only recorded.
#include "combat/BaseCharacter.h"
#include "foundation/PooledObject.h"

class BaseEffect : public KivFramework::PooledObject {
    ENGINE_COMPONENT(BaseEffect)
    // Starts the effect for its owner.
    virtual void StartEffect(BaseCharacter* owner) {
        ++startEffectCalls;
        startedBy = owner;
    }
    int startEffectCalls = 0;
    engine::Ref<BaseCharacter> startedBy;
};
