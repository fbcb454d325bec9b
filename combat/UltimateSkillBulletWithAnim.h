#pragma once
// An ultimate projectile with a model that plays timed animations and moves between parts of its
// owner's body; it can end with its owner's ultimate state.
#include "combat/BulletAnimLists.h"
#include "combat/UltimateSkillBulletNew.h"

class UltimateSkillBulletWithAnim : public UltimateSkillBulletNew, public BulletAnimLists {
    ENGINE_COMPONENT(UltimateSkillBulletWithAnim)

    bool HideSkillEndState = false;

    void OnCloned(const engine::CloneMap& map) override;
    void StartSkill(BaseCharacter* newOwner) override;
    void SetData(const ProjectileValue& value) override;

protected:
    void StepFrame(float dt) override;
};
