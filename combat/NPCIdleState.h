#pragma once
// The computer's standing state: the player's standing work, and instead of commands the AI's
// idle thinking.
#include "combat/CharacterIdleState.h"

class AIControl;

class NPCIdleState : public CharacterIdleState {
public:
    NPCIdleState(BaseCharacter* parent, AIControl* ai) : CharacterIdleState(parent), aiControl(ai) {}
    void CheckNextState() override;
    AIControl* aiControl;
};
