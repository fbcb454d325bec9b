/*
 * Ties a skill to one ultimate: StartSkill stores the skill id that HandBackUltimate later passes
 * back to the owner's state.
 */
#include "combat/BaseControlSkill.h"

#include "combat/BaseCharacter.h"
#include "combat/NpcControl.h"
#include "combat/SkillHooks.h"
#include "combat/UltiSkillReloadParam.h"

void BaseControlSkill::StartSkill(BaseCharacter* newOwner) {
    BaseSkill::StartSkill(newOwner);
    skillId = newOwner ? SkillHooks::UltimateSkillId(*newOwner) : 0;
    if (!aIOpponentControl)
        if (auto* npc = dynamic_cast<NpcControl*>(enemy.get())) aIOpponentControl = npc;
}

void BaseControlSkill::HandBackUltimate() {
    BaseCharacter* o = owner.get();
    // An owner that is gone or has already left the ultimate state needs no reload.
    if (!o || o->stateID() != StateID::UltimateSkillStateID) return;
    UltiSkillReloadParam param;
    param.isEndSkill = true;
    param.skillId = skillId;
    o->ReloadState(&param);
}
