#pragma once
// Stunned by the stun booster for three seconds, then idle.
#include "combat/BasicState.h"

class CharacterStunState : public BasicState {
public:
    explicit CharacterStunState(BaseCharacter* parent) : BasicState(StateID::StunStateID, parent) {}

    float timeState = 0.f;
    float timeFinishStun = 3.f;

    void EnterState() override;
    void ExcuseState() override;
    void ExitState() override;
};
