#pragma once
// The computer's hit state: the player's, unchanged. The computer's fighter uses the plain hit
// state; this one is kept for fighters that want their own.
#include "combat/CharacterHittedState.h"

class AIControl;

class NPCHittedState : public CharacterHittedState {
public:
    NPCHittedState(BaseCharacter* parent, AIControl* ai);
    AIControl* aiControl;
};
