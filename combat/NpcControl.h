#pragma once
// The computer's fighter. Its command snapshot is a plain Controller that its AI writes.
#include "combat/BaseCharacter.h"

class NpcControl : public BaseCharacter {
    ENGINE_COMPONENT(NpcControl)
    bool InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                     int indexSkin) override;
};
