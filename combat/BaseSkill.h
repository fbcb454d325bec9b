#pragma once
// MINIMAL SEAM: a pooled skill object as the shared values and the scripted skills start it. The
// skills replace this header; until then a start records its owner and opponent.
#include "combat/BaseCharacter.h"
#include "foundation/PooledObject.h"

class BaseSkill : public KivFramework::PooledObject {
    ENGINE_COMPONENT(BaseSkill)
    uint32_t targetMask = 0;
    bool IsStarted = false;
    engine::Ref<BaseCharacter> owner;
    engine::Ref<BaseCharacter> enemy;

    // Starts the skill for its owner.
    virtual void StartSkill(BaseCharacter* newOwner) {
        ++startSkillCalls;
        startedBy = newOwner;
        owner = newOwner;
        enemy = newOwner ? newOwner->opponent() : nullptr;
        if (const BaseCharacter* e = enemy.get()) targetMask = e->characterMask;
        IsStarted = true;
    }
    // Readies a skill made ahead of its use for its owner.
    virtual void PreCreated(BaseCharacter* newOwner) {
        startedBy = newOwner;
        owner = newOwner;
        enemy = newOwner ? newOwner->opponent() : nullptr;
    }
    // Ends the skill: back to its pool (or destroyed when it has none).
    virtual void HideSkill() {
        ++hideSkillCalls;
        ReturnToPool();
    }
    void OnDisable() override { IsStarted = false; }
    void OnCloned(const engine::CloneMap& map) override {
        KivFramework::PooledObject::OnCloned(map);
        owner.Remap(map);
        enemy.Remap(map);
    }
    int startSkillCalls = 0;
    int hideSkillCalls = 0;
    engine::Ref<BaseCharacter> startedBy;
};
