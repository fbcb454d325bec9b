#pragma once
// MINIMAL SEAM: the ultimate-bound skill base as the scripted skills use it. The skill base
// replaces this header; until then a start takes the activation id of the owner's ultimate and
// the hand-back ends that activation.
#include "combat/AIControl.h"
#include "combat/BaseSkill.h"
#include "combat/CharacterUltimateSkillState.h"
#include "combat/NpcControl.h"
#include "combat/UltiSkillReloadParam.h"

class BaseControlSkill : public BaseSkill {
    ENGINE_COMPONENT(BaseControlSkill)
    int skillId = 0;
    engine::Ref<AIControl> aIOpponentControl;

    void StartSkill(BaseCharacter* newOwner) override {
        BaseSkill::StartSkill(newOwner);
        if (auto* ulti = newOwner ? dynamic_cast<CharacterUltimateSkillState*>(newOwner->ultimateSkillState.get()) : nullptr)
            skillId = ulti->skillId;
        if (!aIOpponentControl)
            if (auto* npc = dynamic_cast<NpcControl*>(enemy.get())) aIOpponentControl = npc->GetAIControl();
    }
    // Ends the activation this skill belongs to, when its owner still runs the ultimate.
    void HandBackUltimate() {
        BaseCharacter* o = owner.get();
        if (!o || o->stateID() != StateID::UltimateSkillStateID) return;
        UltiSkillReloadParam end;
        end.isEndSkill = true;
        end.skillId = skillId;
        o->ReloadState(&end);
    }
    void OnCloned(const engine::CloneMap& map) override {
        BaseSkill::OnCloned(map);
        aIOpponentControl.Remap(map);
    }
};
