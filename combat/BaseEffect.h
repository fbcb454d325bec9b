#pragma once
// A visual effect of a fight: obtained from the pools, placed by the caller, started with its owner,
// and ended by itself (HideEffect), which returns it to its pool or destroys it when it has none.
#include "engine/core/Object.h"
#include "foundation/PooledObject.h"

class BaseCharacter;

class BaseEffect : public KivFramework::PooledObject {
    ENGINE_COMPONENT(BaseEffect)
    engine::Ref<BaseCharacter> owner;

    virtual void StartEffect(BaseCharacter* newOwner);
    virtual void HideEffect() { ReturnToPool(); }
};
