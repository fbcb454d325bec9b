#include "combat/NpcControl.h"

bool NpcControl::InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                             int indexSkin) {
    if (!BaseCharacter::InitFighter(fighter, anim, power, indexSkin)) return false;
    inputCtr = std::make_unique<Controller>();
    return true;
}
