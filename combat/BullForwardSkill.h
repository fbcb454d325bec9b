#pragma once
// A charge that ends at its first contact and hands over to scripts: its hit actions when the
// victim took the hit, its miss actions otherwise. The scripts must start a control skill that
// ends the ultimate; only their immediate parts run.
#include "combat/BullControlSkill.h"
#include "combat/SkillActionList.h"

class BullForwardSkill : public BullControlSkill {
    ENGINE_COMPONENT(BullForwardSkill)

    SkillActionList hitActionList;
    SkillActionList missActionList;

    void OnHit(BaseCharacter* victim) override;
    void OnMiss() override;
};
