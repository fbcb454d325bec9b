/*
 * Drags the opponent toward the owner during the pull steps of an ultimate, then moves the script
 * on. StartSkill fixes the pull direction, SetDataNextAnim sets the speed and attaches the effect
 * when a pull step begins, and StepFrame moves the opponent until the two stand next to each
 * other. A new pull, the last step and HideSkill share HidePullEffect to put the effect away.
 */
#include "combat/ThanosUltimateSkillNew.h"

#include "combat/BaseCharacter.h"
#include "combat/BaseEffect.h"
#include "combat/FighterPhysicController.h"
#include "combat/PoolManager.h"
#include "combat/SkillHooks.h"

#include <cmath>

void ThanosUltimateSkillNew::StartSkill(BaseCharacter* newOwner) {
    isPulling = false;
    isCheckHideEffect = false;
    // Known before the first step is entered, which may be the pull. The skill sits on its owner.
    _enemy = newOwner ? newOwner->opponent() : nullptr;
    enemyDirection = engine::Vector3(0.f);
    if (const BaseCharacter* e = _enemy.get()) {
        const engine::Vector3 d = newOwner->transform()->position() - e->transform()->position();
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Fighters at the same spot give no direction: the vector stays zero instead of being
        // divided by zero, and the pull then moves nobody.
        if (len > 1e-5f) enemyDirection = d / len;
    }
    UltimateSkillNew::StartSkill(newOwner);
    if (SkillHooks::setCameraInUltimateSkill) SkillHooks::setCameraInUltimateSkill(true);
}

void ThanosUltimateSkillNew::SetDataNextAnim() {
    UltimateSkillNew::SetDataNextAnim();
    if (curCombatType != CombatTypeSkill::PullEnemy) return;
    isPulling = true;
    _countPullTime = 0.f;
    const BaseCharacter* o = owner.get();
    BaseCharacter* e = _enemy.get();
    if (!o || !e || !o->bodyTrans || !e->bodyTrans) return;
    const float gap = std::fabs(e->bodyTrans->position().x - o->bodyTrans->position().x);
    // The speed closes the gap in maxPullTime when the direction is level: a gap of 3 in 0.5 s
    // gives 6 per second. A zero time can't be a divisor, so 0.02 s is used for it.
    pullSpeed = maxPullTime > 0.f ? gap / maxPullTime : gap / 0.02f;
    if (KivFramework::KivBaseAnimator* a = e->Animator.get()) a->Play(enemyPullAnim);
    // The earlier effect goes first, since curPullEffect can hold just one.
    HidePullEffect();
    if (BaseEffect* fx = PoolManager::I()->GetEffect(pullEffect.get())) {
        engine::GameObject* at = e->bodyTrans->gameObject()->FindDeep(pullEffectParentName);
        engine::Transform* parent = at ? at->transform() : e->bodyTrans.get();
        fx->transform()->SetParent(parent, false);
        fx->transform()->localPosition = engine::Vector3(0.f);
        fx->transform()->localRotation = engine::Quaternion(1.f, 0.f, 0.f, 0.f);
        fx->transform()->localScale = engine::Vector3(1.f);
        fx->StartEffect(e);
        curPullEffect = fx;
    }
}

void ThanosUltimateSkillNew::StepFrame(float dt) {
    UltimateSkillNew::StepFrame(dt);
    // The base step may have ended the skill, and the pull must not go on after that.
    if (!IsStarted) return;
    if (isPulling) {
        _countPullTime += dt;
        BaseCharacter* e = _enemy.get();
        if (_countPullTime >= delayStartPulling && e) {
            if (FighterPhysicController* ph = e->physicHandler.get())
                ph->Move(engine::Vector2(enemyDirection.x * pullSpeed * dt, 0.f));
            if (OwnerNextToOpponent()) {
                isPulling = false;
                GoToNextAnim();
                if (!IsStarted) return;
            }
        }
    }
    // This passes once, on the last combat value of the last animation; with 3 animations that
    // means index 2.
    if (!isCheckHideEffect && curAnimIndex + 1 >= static_cast<int>(mListAnimInfo.size())) {
        const AnimInfo* a = curAnimInfo();
        if (a && curCombatIndex + 1 >= static_cast<int>(a->listCombatValue.size())) {
            isCheckHideEffect = true;
            HidePullEffect();
        }
    }
}

void ThanosUltimateSkillNew::HidePullEffect() {
    if (BaseEffect* fx = curPullEffect.get())
        if (fx->gameObject()->activeSelf()) fx->HideEffect();
    curPullEffect = nullptr;
}

void ThanosUltimateSkillNew::HideSkill() {
    // An early end (owner hit, opponent dead, a missed hit event) must not leave the effect on.
    HidePullEffect();
    UltimateSkillNew::HideSkill();
}
