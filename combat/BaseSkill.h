#pragma once
// MINIMAL SEAM: a pooled skill object as the shared values start it. The skills replace this
// header; until then a start is only recorded.
#include "combat/BaseCharacter.h"
#include "foundation/PooledObject.h"

class BaseSkill : public KivFramework::PooledObject {
    ENGINE_COMPONENT(BaseSkill)
    // Starts the skill for its owner.
    virtual void StartSkill(BaseCharacter* owner) {
        ++startSkillCalls;
        startedBy = owner;
    }
    int startSkillCalls = 0;
    engine::Ref<BaseCharacter> startedBy;
};
