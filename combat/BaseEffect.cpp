/*
 * Stores the owner; a plain effect does nothing more on start.
 */
#include "combat/BaseEffect.h"

#include "combat/BaseCharacter.h"

void BaseEffect::StartEffect(BaseCharacter* newOwner) { owner = newOwner; }
