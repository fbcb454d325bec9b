#pragma once
// The computer's ultimate: the player's, and its end also ends the AI's task.
#include "combat/CharacterUltimateSkillState.h"

class AIControl;

class NPCUltimateSkillState : public CharacterUltimateSkillState {
public:
    NPCUltimateSkillState(BaseCharacter* parent, AIControl* ai) : CharacterUltimateSkillState(parent), aiControl(ai) {}
    void ExitState() override;
    AIControl* aiControl;
};
