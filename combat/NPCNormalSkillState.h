#pragma once
// The computer's normal special move: once its last clip has played, the AI may chain it again
// (paid again) or ends its task.
#include "combat/CharacterNormalSkillState.h"

class AIControl;

class NPCNormalSkillState : public CharacterNormalSkillState {
public:
    NPCNormalSkillState(BaseCharacter* parent, AIControl* ai) : CharacterNormalSkillState(parent), aiControl(ai) {}

    void EnterState() override;
    void CheckNextState() override;
    void ExitState() override;

    AIControl* aiControl;
    bool hasThinkCheckNext = false;
};
