/*
 * Steps two independent timed lists: one switches animation and speed, the other the parent
 * transform and hit type. Speed and hit type are written into the caller's variables. ResetLists
 * comes before a new run, ApplyFirst sets the opening state and StepLists then advances with each
 * time step.
 */
#include "combat/BulletAnimLists.h"

#include "combat/BaseCharacter.h"
#include "foundation/TranformExtensions.h"

void BulletAnimLists::RemapLists(const engine::CloneMap& map) {
    animator.Remap(map);
    parent.Remap(map);
}

void BulletAnimLists::ResetLists() {
    IndexAnim = IndexParent = 0;
    deltaTimeAnim = deltaTimeParent = 0.f;
}

void BulletAnimLists::PlayEntry(const ValueAnimation& a, float& moveSpeed, bool skipEmpty) {
    if (engine::Animator* an = animator.get())
        if (!(skipEmpty && a.namAnim.empty())) an->Play(a.namAnim);
    moveSpeed = a.moveSpeed;
}

void BulletAnimLists::AttachEntry(const ValueParent& p, BaseCharacter* owner, engine::Transform* t,
                                  BulletHitType& hitType, bool resetRotation) {
    engine::Transform* to = nullptr;
    if (owner && !p.nameObj.empty())
        to = TranformExtensions::FindDeepChildToLower(owner->transform(), p.nameObj);
    parent = to;
    if (to) {
        t->SetParent(to, false);
        t->localPosition = engine::Vector3(0.f);
        if (resetRotation) t->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
    } else {
        // With no owner, name or match the object is detached and stays where it is in the world.
        t->SetParent(nullptr, true);
    }
    hitType = p.bulletHitType;
}

// Leaves the indices alone, so StepLists still begins at entry 0.
void BulletAnimLists::ApplyFirst(BaseCharacter* owner, engine::Transform* t, float& moveSpeed, BulletHitType& hitType) {
    if (!Anims.empty()) PlayEntry(Anims.front(), moveSpeed, false);
    if (!Parents.empty()) AttachEntry(Parents.front(), owner, t, hitType, true);
}

void BulletAnimLists::StepLists(float dt, BaseCharacter* owner, engine::Transform* t, float& moveSpeed,
                                BulletHitType& hitType, bool skipEmptyNames) {
    if (IndexAnim < static_cast<int>(Anims.size())) {
        deltaTimeAnim += dt;
        const ValueAnimation& a = Anims[static_cast<size_t>(IndexAnim)];
        // The duration is the wait before an entry applies: 0.5 and 0.3 take effect at about 0.5 s
        // and 0.8 s. One call applies at most one entry per list, and time beyond the duration is
        // dropped.
        if (deltaTimeAnim >= a.duration) {
            PlayEntry(a, moveSpeed, skipEmptyNames);
            ++IndexAnim;
            deltaTimeAnim = 0.f;
        }
    }
    if (IndexParent < static_cast<int>(Parents.size())) {
        deltaTimeParent += dt;
        const ValueParent& p = Parents[static_cast<size_t>(IndexParent)];
        if (deltaTimeParent >= p.duration) {
            AttachEntry(p, owner, t, hitType, p.isResetRotation);
            ++IndexParent;
            deltaTimeParent = 0.f;
        }
    }
}
