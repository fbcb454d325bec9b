#pragma once
// Timed animations of a projectile's model and timed re-attachments to parts of its owner, shared
// by the normal and the ultimate projectile with animations. Entry 0 of each list applies at the
// start and again once its duration has passed; entry k once the durations of 0..k have passed.
#include "data/BulletHitType.h"
#include "data/ValueAnimation.h"
#include "data/ValueParent.h"
#include "engine/anim/Animator.h"

#include <vector>

class BaseCharacter;

class BulletAnimLists {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<ValueAnimation> Anims;
    int IndexAnim = 0;
    float deltaTimeAnim = 0.f;
    std::vector<ValueParent> Parents;
    engine::Ref<engine::Transform> parent;
    int IndexParent = 0;
    float deltaTimeParent = 0.f;

    void RemapLists(const engine::CloneMap& map);
    void ResetLists();
    // Entry 0 of both lists.
    void ApplyFirst(BaseCharacter* owner, engine::Transform* t, float& moveSpeed, BulletHitType& hitType);
    // One frame of both lists; `skipEmptyNames` leaves the animation as it is for an empty name.
    void StepLists(float dt, BaseCharacter* owner, engine::Transform* t, float& moveSpeed, BulletHitType& hitType,
                   bool skipEmptyNames);

private:
    void PlayEntry(const ValueAnimation& a, float& moveSpeed, bool skipEmpty);
    void AttachEntry(const ValueParent& p, BaseCharacter* owner, engine::Transform* t, BulletHitType& hitType,
                     bool resetRotation);
};
