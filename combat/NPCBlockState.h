#pragma once
// The computer's guard: the player's guard without the button. It holds for blockTime seconds,
// then the task ends; after a blocked hit the AI may leave it for an attack.
#include "combat/CharacterBlockState.h"

class AIControl;

class NPCBlockState : public CharacterBlockState {
public:
    NPCBlockState(BaseCharacter* parent, AIControl* ai) : CharacterBlockState(parent), aiControl(ai) {}

    AIControl* aiControl;
    float blockTime = 0.f;

    // Raises blockTime to `time` when it is lower.
    void SetBlockTime(float time);
    void ExcuseState() override;
    void CheckNextState() override {}
    void ReloadState(ReloadStateParam* reloadData) override;
};
