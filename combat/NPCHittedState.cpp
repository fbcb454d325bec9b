/*
 * Forwards the fighter to the base state and keeps an unowned AI pointer.
 */
#include "combat/NPCHittedState.h"

NPCHittedState::NPCHittedState(BaseCharacter* parent, AIControl* ai) : CharacterHittedState(parent), aiControl(ai) {}
