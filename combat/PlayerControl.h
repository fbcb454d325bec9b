#pragma once
// The player's fighter: commands come from the touch controls.
#include "combat/BaseCharacter.h"

class PlayerControl : public BaseCharacter {
    ENGINE_COMPONENT(PlayerControl)
    bool InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                     int indexSkin) override;
    bool IsPlayer() const override { return true; }
};
