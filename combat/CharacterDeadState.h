#pragma once
// Knocked out. There is no way out but revival.
#include "combat/BasicState.h"

class CharacterDeadState : public BasicState {
public:
    explicit CharacterDeadState(BaseCharacter* parent) : BasicState(StateID::DeadStateID, parent) {}
    void EnterState() override;
    void ExcuseState() override;
};
