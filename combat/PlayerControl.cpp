/*
 * Runs the shared fighter setup and, only if it succeeds, gives the fighter touch input as its
 * command source.
 */
#include "combat/PlayerControl.h"

#include "combat/PlayerInputManager.h"

bool PlayerControl::InitFighter(const ConfigFighterRecord& fighter, CharacterInfo* anim, CharacterPower* power,
                                int indexSkin) {
    if (!BaseCharacter::InitFighter(fighter, anim, power, indexSkin)) return false;
    inputCtr = std::make_unique<PlayerInputManager>();
    return true;
}
