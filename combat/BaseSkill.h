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
    // Readies a skill made ahead of its use for its owner.
    virtual void PreCreated(BaseCharacter* owner) { startedBy = owner; }
    // Ends the skill: back to its pool (or destroyed when it has none).
    virtual void HideSkill() {
        ++hideSkillCalls;
        ReturnToPool();
    }
    int startSkillCalls = 0;
    int hideSkillCalls = 0;
    engine::Ref<BaseCharacter> startedBy;
};
