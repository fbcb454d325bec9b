/*
 * Adds hit and miss scripts and an optional lifetime to the projectile. Contacts arrive through
 * OnHit, fly-pasts through StepFrame, and both lead to OnMiss, where isMissed lets the miss list
 * start once until the next StartSkill.
 */
#include "combat/NormalBulletWithHitMissAction.h"

#include "combat/BaseCharacter.h"
#include "combat/SkillHooks.h"
#include "foundation/Utility.h"

void NormalBulletWithHitMissAction::StartSkill(BaseCharacter* newOwner) {
    NormalBullet::StartSkill(newOwner);
    isMissed = false;
    // A timer left from the previous flight would otherwise hide the restarted one too early.
    if (destroyTask_) StopCoroutine(destroyTask_);
    destroyTask_ = 0;
    if (DelayDestroy > 0.f) {
        engine::Ref<NormalBulletWithHitMissAction> self(this);
        destroyTask_ = StartCoroutine(KivFramework::Utility::CRDelayFunction(DelayDestroy, [self] {
            if (auto* s = self.get()) s->HideSkill();
        }));
    }
}

void NormalBulletWithHitMissAction::OnHit(engine::Vector3 point, BaseCharacter* victim) {
    NormalBullet::OnHit(point, victim);
    // The state is read after the base hit has run, so it reflects that hit's outcome.
    if (!victim || victim->stateID() != StateID::HittedStateID) {
        OnMiss();
        return;
    }
    ++hitActionsStarted;
    hitActionList.Start(owner.get(), this);
}

void NormalBulletWithHitMissAction::StepFrame(float dt) {
    NormalBullet::StepFrame(dt);
    const BaseCharacter* o = owner.get();
    const BaseCharacter* op = o ? o->opponent() : nullptr;
    if (!IsStarted || !op) return;
    // Flying left with missDistance 1, a bullet at x 2 and an opponent at 4 give -2, which is a
    // miss.
    const float past = transform()->position().x - op->transform()->position().x;
    // Flying right the miss point is fixed at 1.5 past the opponent.
    if ((moveDirection.x > 0.f && past > 1.5f) || (moveDirection.x < 0.f && past < -missDistance)) OnMiss();
}

void NormalBulletWithHitMissAction::OnMiss() {
    if (isMissed) return;
    isMissed = true;
    ++missActionsStarted;
    missActionList.Start(owner.get(), this);
}
