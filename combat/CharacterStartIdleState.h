#pragma once
// A start-of-battle idle: faces the opponent and idles on the ground. No fighter builds it today.
#include "combat/BasicState.h"

class CharacterStartIdleState : public BasicState {
public:
    explicit CharacterStartIdleState(BaseCharacter* parent) : BasicState(StateID::IdleOnStartID, parent) {}
    void EnterState() override;
    void ExcuseState() override;
};
