#include "combat/NPCNormalSkillState.h"

#include "combat/AIControl.h"
#include "combat/BaseCharacter.h"

void NPCNormalSkillState::EnterState() {
    CharacterNormalSkillState::EnterState();
    hasThinkCheckNext = false;
}

void NPCNormalSkillState::CheckNextState() {
    BaseCharacter& f = *_parent;
    if (_runStateTime <= maxSpawnTime || f.isBulletReturn || !OnLastAnimation()) return;
    if (f.Animator && f.Animator->normalizedTime() < 1.f) return;
    hasThinkCheckNext = true;
    if (aiControl)
        aiControl->NormalMoveThinging(this);
    else
        f.ChangeState(f.idleState.get());
}

void NPCNormalSkillState::ExitState() {
    CharacterNormalSkillState::ExitState();
    // Interrupted (a hit): the task ends here; another state change inside this one would leave
    // the interrupting state half entered.
    if (!hasThinkCheckNext && aiControl) aiControl->CompleteTask();
    hasThinkCheckNext = true;
}
