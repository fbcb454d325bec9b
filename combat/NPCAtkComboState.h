#pragma once
// A combo step of the computer's fighter: the player's step, except that the next step is the
// AI's choice, taken at a random time between the step's first hit and the end of its clip.
#include "combat/CharacterAtkComboState.h"

class AIControl;

class NPCAtkComboState : public CharacterAtkComboState {
public:
    NPCAtkComboState(BaseCharacter* parent, AIControl* ai, int indexComboAtk, int comboIndex)
        : CharacterAtkComboState(parent, indexComboAtk, comboIndex), aiControl(ai) {}

    void LoadData() override;
    void EnterState() override;
    void CheckNextState() override;

    AIControl* aiControl;
    float nextHitTime = -1.f;
    float animEndTime = -1.f;
};
