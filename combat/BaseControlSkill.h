#pragma once
// A skill tied to one activation of its owner's ultimate: it keeps the activation id, so ending a
// later activation by mistake is impossible, and the computer opponent's decision maker.
#include "combat/BaseSkill.h"

class NpcControl;

class BaseControlSkill : public BaseSkill {
    ENGINE_COMPONENT(BaseControlSkill)

    int skillId = 0;
    engine::Ref<NpcControl> aIOpponentControl;

    void StartSkill(BaseCharacter* newOwner) override;
    // Ends the owner's ultimate when it is still the activation that started this skill.
    void HandBackUltimate();
};
