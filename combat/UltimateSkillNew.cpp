/*
 * Plays the ultimate's steps in order and ends it through ReloadSkill, either at once or after the
 * last step's wait. That wait is a coroutine whose id is kept in finishTask_, so restarting or
 * hiding the skill can cancel it. Spawned projectiles get their step's value shared, not copied.
 */
#include "combat/UltimateSkillNew.h"

#include "combat/BaseCharacter.h"
#include "combat/UltimateSkillBulletNew.h"
#include "engine/anim/Animator.h"
#include "engine/tasks/Routine.h"

namespace {

engine::Routine FinishLater(UltimateSkillNew* skill, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    skill->FinishNow();
}

}  // namespace

void UltimateSkillNew::StopFinishTask() {
    if (finishTask_) StopCoroutine(finishTask_);
    finishTask_ = 0;
}

void UltimateSkillNew::SetAlwaysAnimate(bool always) const {
    const BaseCharacter* o = owner.get();
    const engine::GameObject* m = o ? o->model.get() : nullptr;
    if (engine::Animator* a = m ? m->GetComponentInChildren<engine::Animator>(true) : nullptr)
        a->cullingMode = always ? engine::AnimatorCullingMode::AlwaysAnimate : engine::AnimatorCullingMode::CullUpdateTransforms;
}

void UltimateSkillNew::StartSkill(BaseCharacter* newOwner) {
    // A wait left from an earlier run would otherwise end this new one.
    StopFinishTask();
    finishAnimation = false;
    if (newOwner) {
        // Set before SetAlwaysAnimate, which finds the animator through owner.
        owner = newOwner;
        SetAlwaysAnimate(true);
    }
    StepSkill<BaseControlSkill>::StartSkill(newOwner);
    const BaseCharacter* op = newOwner ? newOwner->opponent() : nullptr;
    // Half of both capsule widths plus a small gap: widths 0.6 and 0.8 give 0.71.
    if (newOwner && op) distanceNearby = (newOwner->sizeCapsuleCollider.x + op->sizeCapsuleCollider.x) / 2.f + 0.01f;
}

void UltimateSkillNew::HideSkill() {
    StepSkill<BaseControlSkill>::HideSkill();
    SetOwnerPlaySpeed(1.f);
    SetAlwaysAnimate(false);
    StopFinishTask();
}

// Past the last step the index stays at the list size. With three steps, index 2 becomes 3 while
// curStep_ remains 2, and further calls neither advance it nor start a second wait, because
// finishAnimation is already set.
void UltimateSkillNew::GoToNextAnim() {
    FinishCurrentStep();
    if (validIndex(curAnimIndex, mListAnimInfo.size())) {
        ++curAnimIndex;
        _countBulletTime = 0.f;
        _countAnimTime = 0.f;
    }
    if (validIndex(curAnimIndex, mListAnimInfo.size())) {
        curStep_ = curAnimIndex;
        SetDataNextAnim();
        return;
    }
    const float wait = mListAnimInfo.empty() ? 0.f : mListAnimInfo.back().delayAfterFinishAnimation;
    if (wait > 0.f) {
        // The last step stays current while the wait runs.
        if (!finishAnimation) {
            finishAnimation = true;
            finishTask_ = StartCoroutine(FinishLater(this, wait));
        }
        return;
    }
    ClearCurrent();
    isAllAnimFinish = true;
    finishAnimation = true;
    ReloadSkill();
}

void UltimateSkillNew::FinishNow() {
    // Cleared first because ReloadSkill reaches StopFinishTask through HideSkill.
    finishTask_ = 0;  // this task is ending: not stopped from inside itself
    isAllAnimFinish = true;
    ReloadSkill();
}

void UltimateSkillNew::ReloadSkill() {
    ClearCurrent();
    HandBackUltimate();
    HideSkill();
}

void UltimateSkillNew::OnBulletSpawned(BaseSkill* bullet, const ProjectileValue& value) {
    auto* b = dynamic_cast<UltimateSkillBulletNew*>(bullet);
    if (!b) return;
    // The shared pointer keeps the whole step list alive for as long as the projectile holds its
    // value.
    b->UseData(mListAnimInfo.Share(value));
    // The shared steps name no spawning skill: this one is handed to the projectile instead.
    if (!value.ParentSkill) b->parentSkill = gameObject();
}
