#pragma once
// A projectile with a model that plays timed animations (each with its own speed) and moves
// between parts of its owner's body on a timed list.
#include "combat/BulletAnimLists.h"
#include "combat/NormalBullet.h"

class NormalBulletWithAnimation : public NormalBullet, public BulletAnimLists {
    ENGINE_COMPONENT(NormalBulletWithAnimation)

    int lenghtAnimations = 0;

    void OnCloned(const engine::CloneMap& map) override;
    void StartSkill(BaseCharacter* newOwner) override;
    void StepFrame(float dt) override;
};
