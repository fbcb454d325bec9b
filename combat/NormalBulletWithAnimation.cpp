/*
 * Layers timed animation and body-part lists over the plain projectile; in each override the base
 * call comes first, then the lists are remapped, reset or stepped.
 */
#include "combat/NormalBulletWithAnimation.h"

void NormalBulletWithAnimation::OnCloned(const engine::CloneMap& map) {
    NormalBullet::OnCloned(map);
    RemapLists(map);
}

void NormalBulletWithAnimation::StartSkill(BaseCharacter* newOwner) {
    NormalBullet::StartSkill(newOwner);
    ResetLists();
    lenghtAnimations = static_cast<int>(Anims.size());
    ApplyFirst(newOwner, transform(), moveSpeed, bulletHitType);
}

void NormalBulletWithAnimation::StepFrame(float dt) {
    NormalBullet::StepFrame(dt);
    // The base step may have ended the flight, and the lists must not advance after that.
    if (!IsStarted) return;
    StepLists(dt, owner.get(), transform(), moveSpeed, bulletHitType, true);
}
