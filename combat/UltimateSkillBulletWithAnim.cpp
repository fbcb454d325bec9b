/*
 * Runs the timed animation lists on top of the base projectile: each override lets
 * UltimateSkillBulletNew act first, then updates the lists from the state it left.
 */
#include "combat/UltimateSkillBulletWithAnim.h"

#include "combat/BaseCharacter.h"

void UltimateSkillBulletWithAnim::OnCloned(const engine::CloneMap& map) {
    UltimateSkillBulletNew::OnCloned(map);
    RemapLists(map);
}

void UltimateSkillBulletWithAnim::StartSkill(BaseCharacter* newOwner) {
    UltimateSkillBulletNew::StartSkill(newOwner);
    ResetLists();
}

void UltimateSkillBulletWithAnim::SetData(const ProjectileValue& value) {
    UltimateSkillBulletNew::SetData(value);
    // isMove keeps the value the base SetData left, whatever ApplyFirst does.
    const bool move = isMove;
    ApplyFirst(owner.get(), transform(), moveSpeed, bulletHitType);
    isMove = move;
}

void UltimateSkillBulletWithAnim::StepFrame(float dt) {
    UltimateSkillBulletNew::StepFrame(dt);
    // The base step may have ended the bullet, and its lists must not run on after that.
    if (!IsStarted) return;
    StepLists(dt, owner.get(), transform(), moveSpeed, bulletHitType, false);
    const BaseCharacter* o = owner.get();
    // A missing owner counts as having left the ultimate state.
    if (HideSkillEndState && (!o || o->stateID() != StateID::UltimateSkillStateID)) HideSkill();
}
