/*
 * Advances a special move step by step, and past the last step hides it and frees its owner.
 */
#include "combat/NormalSkillNew.h"

#include "combat/BaseCharacter.h"
#include "combat/SkillHooks.h"

void NormalSkillNew::HideSkill() {
    StepSkill<BaseSkill>::HideSkill();
    SetOwnerPlaySpeed(1.f);
}

void NormalSkillNew::GoToNextAnim() {
    // The finished step is closed while curAnimIndex still points at it.
    FinishCurrentStep();
    _countBulletTime = 0.f;
    _countAnimTime = 0.f;
    ++curAnimIndex;
    if (validIndex(curAnimIndex, mListAnimInfo.size())) {
        curStep_ = curAnimIndex;
        SetDataNextAnim();
        return;
    }
    ClearCurrent();
    isAllAnimFinish = true;
    ReloadSkill();
}

void NormalSkillNew::ReloadSkill() {
    HideSkill();
    // During the cutscene the skill is still hidden, but the owner's state is left alone.
    if (SkillHooks::PlayerInCutSceneUltimate()) return;
    // A hit or another state that took over keeps the owner.
    BaseCharacter* o = owner.get();
    if (o && o->stateID() == StateID::NormalSkillStateID && o->idleState) o->ChangeState(o->idleState.get());
}
